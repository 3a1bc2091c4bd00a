#include "Foundation/Modules/DebugPanel.h"

#include <map>
#include <mutex>
#include <utility>

#include "Engine/Core/ProcessState.h"
#include "Foundation/Modules/Format.h"

namespace QuillmereGames {

namespace {

struct Section {
    std::vector<DebugEntry> entries;
    bool expanded = false;
    std::size_t refreshes = 0;
};

struct PanelState {
    std::mutex mutex;
    std::map<std::string, Section, std::less<>> sections;
};

PanelState& State() {
    static PanelState& state = *new PanelState;
    static const bool registered = [] {
        Engine::ProcessState::Register("QuillmereGames.DebugPanel", [] { DebugPanel::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}

Section& SectionOf(PanelState& state, std::string_view name) {
    auto it = state.sections.find(name);
    if (it == state.sections.end()) {
        it = state.sections.emplace(std::string(name), Section{}).first;
    }
    return it->second;
}

} // namespace

std::string DebugEntry::ValueText() const {
    if (kind != Kind::View || !getter) {
        return {};
    }
    const DebugValue value = getter();
    return std::visit([](const auto& shown) { return Utilities::ToText(shown); }, value);
}

void DebugPanel::Add(std::string_view section, DebugEntry entry) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    SectionOf(state, section).entries.push_back(std::move(entry));
}

void DebugPanel::ClearSection(std::string_view section) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    SectionOf(state, section).entries.clear();
}

std::vector<DebugEntry> DebugPanel::Entries(std::string_view section) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto it = state.sections.find(section);
    return it == state.sections.end() ? std::vector<DebugEntry>{} : it->second.entries;
}

std::optional<DebugEntry> DebugPanel::Find(std::string_view section, std::string_view name) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto it = state.sections.find(section);
    if (it == state.sections.end()) {
        return std::nullopt;
    }
    for (const auto& entry : it->second.entries) {
        if (entry.name == name) {
            return entry;
        }
    }
    return std::nullopt;
}

std::vector<std::string> DebugPanel::Sections() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::vector<std::string> names;
    names.reserve(state.sections.size());
    for (const auto& [name, section] : state.sections) {
        names.push_back(name);
    }
    return names;
}

void DebugPanel::ExpandOptions(std::string_view section) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    SectionOf(state, section).expanded = true;
}

void DebugPanel::CollapseOptions(std::string_view section) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    SectionOf(state, section).expanded = false;
}

bool DebugPanel::IsExpanded(std::string_view section) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto it = state.sections.find(section);
    return it != state.sections.end() && it->second.expanded;
}

void DebugPanel::RefreshOptionalContainer(std::string_view section) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    ++SectionOf(state, section).refreshes;
}

std::size_t DebugPanel::RefreshCount(std::string_view section) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto it = state.sections.find(section);
    return it == state.sections.end() ? 0 : it->second.refreshes;
}

void DebugPanel::Reset() {
    auto& state = State();
    std::map<std::string, Section, std::less<>> gone;
    {
        std::lock_guard lock(state.mutex);
        gone.swap(state.sections);
    }
}

} // namespace QuillmereGames
