/*
 * Splits the design tables into four parts, each with a function that creates its tables and one
 * that clears them. GDS_TABLE_PART expands a part's table list three times: for the definitions of
 * the static GdsManager members, for the creation and for the clearing. Clearing skips tables not
 * yet created and keeps the table objects, while creating again replaces them.
 */
#pragma once
// The creation and clearing of the design tables, one function pair per part of the table list.

#include "gamedata/store/GdsManager.h"

#define GDS_TABLE_PART_FUNCTIONS(Part)                                                   \
    void CreateTables##Part(const GdsBinaryFetcher& binary, const GdsTextFetcher& text); \
    void ClearTables##Part();
// Each pair declared here needs one GDS_TABLE_PART expansion in a single source file, as
// GdsManagerTablesC.cpp does for C.
GDS_TABLE_PART_FUNCTIONS(A)
GDS_TABLE_PART_FUNCTIONS(B)
GDS_TABLE_PART_FUNCTIONS(C)
GDS_TABLE_PART_FUNCTIONS(D)
#undef GDS_TABLE_PART_FUNCTIONS

// Defines the members of one part and its two functions.
#define GDS_TABLE_DEFINITION(TableName, RecordClass, Member) \
    std::unique_ptr<GdsDataDictionary<::RecordClass>> GdsManager::Member;
#define GDS_CREATE_TABLE(TableName, RecordClass, Member)                     \
    GdsManager::Member = std::make_unique<GdsDataDictionary<::RecordClass>>( \
        #TableName, binary, text, [](const GdsJsonRow& row) { return std::make_shared<::RecordClass>(row); });
#define GDS_CLEAR_TABLE(TableName, RecordClass, Member) \
    if (GdsManager::Member) GdsManager::Member->Clear();
#define GDS_TABLE_PART(List, Part)                                                                                   \
    List(GDS_TABLE_DEFINITION) void CreateTables##Part(const GdsBinaryFetcher& binary, const GdsTextFetcher& text) { \
        List(GDS_CREATE_TABLE)                                                                                       \
    }                                                                                                                \
    void ClearTables##Part() { List(GDS_CLEAR_TABLE) }
