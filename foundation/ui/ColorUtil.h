#pragma once
// The colour texts of rich-text colour tags, and the parsing of colour texts.

#include <optional>
#include <string_view>

#include "platform/engine/Widgets.h"

class ColorUtil {
public:
    static constexpr const char* ColorWhite = "#FFFFFF";
    static constexpr const char* ColorBlack = "#000000";
    static constexpr const char* ColorOrangeRed = "#FF7D55";
    static constexpr const char* ColorGreen = "#3FFF68";
    static constexpr const char* ColorYellow = "#F8DD30";
    static constexpr const char* SkillYellow = "#ffca63";
    static constexpr const char* SkillPurple = "#bd59f7";
    static constexpr const char* SkillRed = "#f75d63";
    static constexpr const char* SkillBlue = "#5a9eef";
    static constexpr const char* SkillGreen = "#52be21";
    static constexpr const char* LightYellow = "#fff79c";
    static constexpr const char* DarkYellow = "#deb64a";
    static constexpr const char* LightPurple = "#d69ade";
    static constexpr const char* DarkPurple = "#de79f7";
    static constexpr const char* LightRed = "#ffaaad";
    static constexpr const char* DarkRed = "#de6963";
    static constexpr const char* LightBlue = "#9ce3ff";
    static constexpr const char* DarkBlue = "#6bc2f7";
    static constexpr const char* LightGreen = "#98FD79";
    static constexpr const char* DarkGreen = "#3aba3a";

    // "#" and 3, 4, 6 or 8 hexadecimal digits (red, green, blue, optional alpha), or a colour name
    // (case-insensitive); transparent black (0, 0, 0, 0) for anything else.
    static engine::Color ParseHexToColor(std::string_view hexStr);
    // The same forms; none for anything else.
    static std::optional<engine::Color> TryParseHtmlString(std::string_view text);
};
