#pragma once
// A one-time package's entry in the HUD's drop list. What is here so far: the package it stands for.

#include <string>

#include "platform/engine/Component.h"

class GdsOneTimePackage;

class PackageHudButton : public engine::Component {
public:
    // Keeps the package id and its design record (none when the table lacks it).
    void SetData(const std::string& packageId);

    const std::string& PackageId() const { return packageId; }
    const GdsOneTimePackage* Package() const { return gdsOneTimePackage; }

    static void RegisterType();

private:
    std::string packageId;
    const GdsOneTimePackage* gdsOneTimePackage = nullptr;
};
