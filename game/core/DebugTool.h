#pragma once
// Diagnostic lines: rich text with a coloured " <<KOVREN>> " title. One build switch
// guards them all; it is off in this build, so no such line is produced.
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace KovrenCore {

struct DebugKeys {
    static constexpr bool EnableDebug = false;
    static constexpr const char* Title = "KOVREN";
    static constexpr Engine::Color TitleColor{1.0f, 0.95f, 0.28f, 1.0f};
};

struct DebugHelpers {
    // Eight upper-case hex digits RRGGBBAA, each component rounded to 0..255.
    static std::string ColorToHex(const Engine::Color& color);
    // Title, then the text with its inline RGBA(r,g,b,a) colour codes applied.
    static std::string GetMessage(const std::string& text);
    static std::string GetMessage(const std::string& text, const Engine::Color& color);
    template <class T>
    static std::string GetMessage(const T& value) {
        return GetMessage(ToText(value));
    }
    template <class T>
    static std::string GetMessage(const T& value, const Engine::Color& color) {
        return GetMessage(ToText(value), color);
    }

private:
    template <class T>
    static std::string ToText(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};

class DebugTool {
public:
    static bool CheckEnableDebug() { return DebugKeys::EnableDebug; }

    // Each does nothing while the switch is off; the message is not even built.
    template <class T>
    static void Debug(const T& message, Engine::LogLevel level = Engine::LogLevel::Info) {
        if constexpr (DebugKeys::EnableDebug)
            Engine::LogAt(level, DebugHelpers::GetMessage(message));
        else
            (void)message, (void)level;
    }
    template <class T>
    static void Debug(const T& message, const Engine::Color& color, Engine::LogLevel level = Engine::LogLevel::Info) {
        if constexpr (DebugKeys::EnableDebug)
            Engine::LogAt(level, DebugHelpers::GetMessage(message, color));
        else
            (void)message, (void)color, (void)level;
    }
    // With the object the line is about and a request to pause the design tool. These builds
    // have no design tool to point at or pause, so both are accepted and go no further.
    template <class T>
    static void Debug(const T& message, const Engine::Color& color, Engine::LogLevel level, const Engine::Object* context,
                      bool pauseDesignTool = false) {
        (void)context, (void)pauseDesignTool;
        Debug(message, color, level);
    }
};

}  // namespace KovrenCore
