/*
 * Plays levels through simulated touches and reports the game's events as time-stamped lines. Play
 * runs the loop: it gives the player a snapshot of the level, lets it act through PlayHands, runs
 * one engine frame, then has EventLines print what happened. EventLines collects lines during the
 * frame and prints them at its end, because a shot's hits come after the shot itself; it takes
 * animal names from StationRoster. The player is either a script replayed by time or the
 * autoplayer. Progress is saved after a frame in which a level was won or lost, and again at the
 * end.
 */
#include "PlayCommand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "BootCommand.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Screen.h"
#include "Foundation/Startup/PlayerData.h"
#include "Game/Animals/AggressiveAnimal.h"
#include "Game/Animals/Animal.h"
#include "Game/Animals/AnimalDataSO.h"
#include "Game/Animals/EagleButtonController.h"
#include "Game/Animals/OrganType.h"
#include "Game/Cameras/ScopeCamera.h"
#include "Game/Character/Character.h"
#include "Game/Interface/GameSettingsController.h"
#include "Game/Interface/GameSettingsView.h"
#include "Game/Interface/GameplayUIController.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/Traps.h"
#include "Game/Safari/SafariLevelDataHolder.h"
#include "Game/Safari/SafariLevelDataSO.h"
#include "Game/Shot/Bullet.h"
#include "Game/Shot/SniperShoot.h"
#include "Meta/Screens/FailController.h"
#include "Meta/Screens/LootboxController.h"
#include "Meta/Screens/WinController.h"
#include "Meta/StandInCalls.h"
#include "PlayCommandScript.h"

namespace Longshot::App {

namespace {

Kestrine::ScopeCamera* Scope() {
    return Engine::Object::FindFirstObjectOfType<Kestrine::ScopeCamera>(true);
}

/// The centre of a shown interface object on the screen, or nothing while it is hidden.
std::optional<glm::vec2> Shown(const Engine::Object* object) {
    // A null object counts as hidden, so callers can pass on whatever ButtonObject found without a
    // check of their own.
    if (object == nullptr || !object->ActiveInHierarchy()) {
        return std::nullopt;
    }
    const Engine::RectTransform* rect = Engine::RectTransform::Of(object);
    if (rect == nullptr) {
        return std::nullopt;
    }
    // The rect's pivot is the point that gets tapped; its depth is dropped, since touches are
    // positions on the screen.
    const glm::vec3 pivot = rect->Position();
    return glm::vec2(pivot.x, pivot.y);
}

template <class TScreen>
TScreen* OpenScreen() {
    return Engine::Object::FindFirstObjectOfType<TScreen>();
}

// All, and a value outside the listed ones, reads "body". Records uses the same word for a kill
// record whose organ is "All", so shot lines and the kill count agree.
std::string OrganText(Kestrine::OrganType organ) {
    switch (organ) {
    case Kestrine::OrganType::Brain:
        return "brain";
    case Kestrine::OrganType::Heart:
        return "heart";
    case Kestrine::OrganType::Lung:
        return "lung";
    case Kestrine::OrganType::All:
        break;
    }
    return "body";
}

// An animal without a data record is named by its scene object, so a line still has something to
// show.
std::string Species(const Kestrine::Animal& animal) {
    if (animal.animalData) {
        return std::string(Engine::NameOf(animal.animalData->AnimalName));
    }
    return animal.GetObject()->Name();
}

/// The value after "key=" in a stand-in's record, up to the next space.
std::string Field(const std::string& record, const std::string& key) {
    // The leading space makes the key match whole: asked for "name", this does not stop inside "
    // animal_name=Deer". A key at the very start of the record is therefore not found, and a
    // missing key gives an empty string.
    const std::string marker = " " + key + "=";
    const auto at = record.find(marker);
    if (at == std::string::npos) {
        return {};
    }
    const auto start = at + marker.size();
    // For the last value there is no further space: the length then comes out far too large, and
    // substr cuts it at the end of the record. A value that itself holds a space is returned up to
    // that space.
    return record.substr(start, record.find(' ', start) - start);
}

std::string Lower(std::string text) {
    // The character goes in as unsigned because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// A subscription for as long as this lives: the game's events remove a lambda only by its own
/// delegate, kept here.
template <class Event>
class Subscription {
public:
    // The event is held by reference and used again in the destructor, so it has to outlive this
    // object.
    Subscription(Event& event, typename Event::Callback callback) : event_(event), callback_(std::move(callback)) {
        event_.Subscribe(callback_);
    }
    ~Subscription() { event_.Unsubscribe(callback_); }
    // A copy would unsubscribe the same callback a second time when it is destroyed, so copying is
    // ruled out.
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

private:
    Event& event_;
    typename Event::Callback callback_;
};

// Subscribes at once and hands back the owner of the subscription. Dropping the result ends the
// subscription immediately, so the caller has to keep it for as long as it wants to listen.
template <class Event, class Callable>
std::unique_ptr<Subscription<Event>> Subscribe(Event& event, Callable&& callable) {
    return std::make_unique<Subscription<Event>>(event, typename Event::Callback(std::forward<Callable>(callable)));
}

/// The interface object a button is, where the game has one: the scope's buttons, the popup's
/// close button over an open settings popup, the in-level interface's hawk and settings buttons.
const Engine::Object* ButtonObject(PlayButton button) {
    const Kestrine::ScopeCamera* scope = Scope();
    const Kestrine::GameplayUIController* screen = Kestrine::LevelsBrain::gameplayUIController.Get();
    switch (button) {
    case PlayButton::Scope:
        return scope != nullptr ? scope->sniperButton.Get() : nullptr;
    case PlayButton::Exit: {
        // An open settings popup takes over the exit button. If its close button cannot be found
        // the answer is null, not the scope's button, so an exit press cannot reach the scope
        // behind the popup.
        if (Kestrine::GameSettingsController::isOpened) {
            const auto* view = Engine::Object::FindFirstObjectOfType<Kestrine::GameSettingsView>();
            const Engine::Button* close = view != nullptr ? view->closeSettingsButton.Get() : nullptr;
            return close != nullptr ? close->GetObject() : nullptr;
        }
        const Engine::Image* exit = scope != nullptr ? scope->xButton.Get() : nullptr;
        return exit != nullptr ? exit->GetObject() : nullptr;
    }
    case PlayButton::Restart:
        return scope != nullptr ? scope->restartButton.Get() : nullptr;
    case PlayButton::Hawk: {
        const Kestrine::EagleButtonController* hawk = screen != nullptr ? screen->eagleButton.Get() : nullptr;
        const Engine::Button* shown = hawk != nullptr ? hawk->button.Get() : nullptr;
        return shown != nullptr ? shown->GetObject() : nullptr;
    }
    case PlayButton::Settings:
        return screen != nullptr ? screen->settingsButton.Get() : nullptr;
    // Next has no interface object. Press deals with it before asking for one, and Where turns the
    // null into its own reason.
    case PlayButton::Next:
        break;
    }
    return nullptr;
}

/// `object` is `ancestor` or lies under it.
bool Within(const Engine::Object& object, const Engine::Object& ancestor) {
    // The walk starts at the object itself, so a button whose own graphic was hit counts as well
    // as one hit on a child such as an icon or label.
    for (const Engine::Object* at = &object; at != nullptr; at = at->Parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

// The hands ----------------------------------------------------------------------------------------

void PlayHands::BeginFrame() {
    // Lifts the finger of a tap made in the previous frame. It has to run before the player acts,
    // so that one engine frame passes between press and release and the player starts with a free
    // finger.
    if (releasePending_) {
        releasePending_ = false;
        Up();
    }
}

void PlayHands::Down(glm::vec2 position) {
    // There is a single finger: a press while it is down first releases it at its old position, so
    // the event system gets a matching release for the earlier press.
    if (finger_) {
        Up();
    }
    // A plain press is held until Up is called. Tap sets this flag again after calling Down.
    releasePending_ = false;
    Engine::EventSystem::PointerDown(position);
    finger_ = position;
}

void PlayHands::Move(glm::vec2 position) {
    // Without a finger on the screen a move is ignored; no hover is sent.
    if (!finger_) {
        return;
    }
    Engine::EventSystem::PointerMove(position);
    finger_ = position;
}

void PlayHands::Up() {
    if (!finger_) {
        return;
    }
    releasePending_ = false;
    // The release goes to the last position that Down or Move recorded, so it has to be sent
    // before the position is cleared.
    Engine::EventSystem::PointerUp(*finger_);
    finger_.reset();
}

void PlayHands::Tap(glm::vec2 position) {
    // A person's finger rests on the glass for a frame: the game sees the press, then the release.
    Down(position);
    // Set after Down, because Down clears it; in the other order the finger would stay on the
    // screen.
    releasePending_ = true;
}

// Gives the point to tap, or nothing with the reason in `why`. On success `why` keeps its former
// content, so it means something only when the result is empty.
std::optional<glm::vec2> PlayHands::Where(PlayButton button, std::string& why) const {
    if (auto at = Shown(ButtonObject(button))) {
        return at;
    }
    switch (button) {
    case PlayButton::Scope:
        why = "the scope button is not shown";
        break;
    case PlayButton::Exit:
        why = Kestrine::GameSettingsController::isOpened ? "the settings popup shows no close button"
                                                         : "the scope is not up";
        break;
    case PlayButton::Restart:
        why = "no restart button is shown";
        break;
    case PlayButton::Hawk:
        why = "the hawk button is not shown";
        break;
    case PlayButton::Settings:
        why = "the settings button is not shown";
        break;
    case PlayButton::Next:
        why = "no end screen after a win is up";
        break;
    }
    return std::nullopt;
}

bool PlayHands::Press(PlayButton button, std::string& why) {
    // The end screens' stand-ins have no buttons yet: the player does what theirs will do.
    if (button == PlayButton::Next) {
        // Both screens are looked up before either is closed. Whichever are open get closed, and
        // the move to the next level is made once, even when both were up.
        Kestrine::LootboxController* lootbox = OpenScreen<Kestrine::LootboxController>();
        Kestrine::WinController* win = OpenScreen<Kestrine::WinController>();
        if (lootbox == nullptr && win == nullptr) {
            why = "no end screen after a win is up";
            return false;
        }
        if (lootbox != nullptr) {
            lootbox->Close();
        }
        if (win != nullptr) {
            win->Close();
        }
        Kestrine::LevelsBrain::SetNextLevel();
        return true;
    }
    if (button == PlayButton::Restart) {
        // After a loss the restart goes through the fail screen. When that is not open, the code
        // falls through to the restart button of the scope and taps it like any other.
        if (Kestrine::FailController* fail = OpenScreen<Kestrine::FailController>()) {
            fail->Close();
            Kestrine::LevelsBrain::RestartLevel();
            return true;
        }
    }
    const auto at = Where(button, why);
    if (!at) {
        return false;
    }
    // Being shown is not enough: the raycast asks what a touch at that point would reach. No hit
    // at all means that nothing there takes touches.
    const Engine::Graphic* hit = Engine::EventSystem::Raycast(*at);
    if (hit == nullptr) {
        why = fmt::format("the {} button does not take touches", PlayButtonName(button));
        return false;
    }
    // A person sees what lies on top: a tap there reaches that, not the button under it.
    if (const Engine::Object* shown = ButtonObject(button); shown != nullptr && !Within(*hit->GetObject(), *shown)) {
        why = fmt::format("the {} button is covered by {}", PlayButtonName(button), hit->GetObject()->Name());
        return false;
    }
    // Only the press happens here; the release follows in the next BeginFrame. True therefore
    // means that the tap was begun, not that the game has reacted to it.
    Tap(*at);
    return true;
}

// The station roster -------------------------------------------------------------------------------

struct StationRoster::State {
    // The animals of the current station in the station's own order. The entry at index 0 is the
    // animal numbered 1.
    std::vector<Engine::Handle<Kestrine::Animal>> animals;
    /// "Deer#2" by animal, for names asked after an animal left the list.
    std::map<const Kestrine::Animal*, int> numbers;
    // The two subscriptions are declared after the lists, so they are destroyed first and no event
    // can refill lists that are already gone.
    std::unique_ptr<Subscription<Kestrine::LevelsBrain::Event>> started;
    std::unique_ptr<Subscription<QuillmereGames::Utilities::GameEvent<>>> left;
};

namespace {
// The roster that Current gives out: the first one made while none was registered. A second roster
// does not displace it, and only the registered one clears it on destruction.
StationRoster* currentRoster = nullptr;
}

StationRoster::StationRoster() : state_(std::make_unique<State>()) {
    // Taken at once, because a level that is already running will not announce its start again to
    // this new listener. After that the list is renewed at level starts and when the character
    // leaves a station.
    Take();
    state_->started = Subscribe(Kestrine::LevelsBrain::OnLevelStarted, [this] { Take(); });
    state_->left = Subscribe(Kestrine::Character::OnLeaveStationMove, [this] { Take(); });
    if (currentRoster == nullptr) {
        currentRoster = this;
    }
}

StationRoster::~StationRoster() {
    if (currentRoster == this) {
        currentRoster = nullptr;
    }
}

void StationRoster::Take() {
    // Cleared before the checks below, so that without a level or a station the roster is empty
    // and does not keep the animals of the last one.
    state_->animals.clear();
    state_->numbers.clear();
    Kestrine::LevelManager* manager = Kestrine::LevelsBrain::currentLevelManager.Get();
    const Kestrine::StationAndTarget* station = manager != nullptr ? manager->CurrentStation() : nullptr;
    if (station == nullptr) {
        return;
    }
    for (const auto& animal : station->animalMoves) {
        state_->animals.push_back(animal);
        // The size after the insertion is the animal's number, so counting starts at 1: the third
        // animal pushed gets 3.
        state_->numbers[animal.Get()] = static_cast<int>(state_->animals.size());
    }
}

int StationRoster::Count() const {
    return static_cast<int>(state_->animals.size());
}

Kestrine::Animal* StationRoster::At(int index) const {
    // Numbers run from 1 to Count; anything outside gives null, which callers have to check.
    if (index < 1 || index > Count()) {
        return nullptr;
    }
    return state_->animals[static_cast<std::size_t>(index - 1)].Get();
}

std::string StationRoster::Name(const Kestrine::Animal& animal) const {
    const auto found = state_->numbers.find(&animal);
    // The map is keyed by bare address, so an entry is trusted only if the handle under its number
    // still gives this same animal. Otherwise the plain species is returned: "Deer" where a listed
    // animal would read "Deer#2".
    if (found == state_->numbers.end() || At(found->second) != &animal) {
        return Species(animal);
    }
    return fmt::format("{}#{}", Species(animal), found->second);
}

StationRoster* StationRoster::Current() {
    return currentRoster;
}

// The event lines ----------------------------------------------------------------------------------

namespace {

// Both clocks read at the same moment, so that game time and real time can later be counted from
// one common point.
struct ClockStamp {
    double game = 0.0;
    double real = 0.0;
};

std::optional<ClockStamp>& FirstLevelStart() {
    static std::optional<ClockStamp> stamp;
    return stamp;
}

} // namespace

void WatchFirstLevelStart() {
    // Forgets an earlier stamp, so the next level start counts as the first. This has to be called
    // before the level is opened; otherwise EventLines finds no stamp and counts from its own
    // creation.
    FirstLevelStart().reset();
    // Static, so that repeated calls use the very same delegate; an event can remove a lambda only
    // by the delegate it was added with.
    static const Kestrine::LevelsBrain::Event::Callback watcher([] {
        // Later level starts leave the stamp as it is.
        if (!FirstLevelStart()) {
            FirstLevelStart() = ClockStamp{Engine::Time::GameTime(), Engine::Time::UnscaledTime()};
        }
    });
    // Taken off before it is added, so that calling this function twice does not leave the watcher
    // listening twice.
    Kestrine::LevelsBrain::OnLevelStarted.Unsubscribe(watcher);
    Kestrine::LevelsBrain::OnLevelStarted.Subscribe(watcher);
}

namespace {

/// What one shot hit, for its line.
struct ShotHit {
    std::string name;
    Kestrine::OrganType organ = Kestrine::OrganType::All;
    std::int32_t power = 0;
    bool killed = false;
};

// What is gathered about one shot between its firing and the end of the frame, when its line is
// written.
struct Shot {
    std::vector<ShotHit> hits;
    bool toBulletCamera = false;
    bool trap = false;
};

/// The lines of one run: each event of the game, stamped with the driven clock since the play
/// began, printed in the order the events came, counted for the summary and hashed.
class EventLines {
public:
    EventLines(std::FILE* out, const StationRoster& roster) : out_(out), roster_(roster) {
        // From the start of the level the boot opened, when it was heard: the boot's own frames
        // after it differ from run to run.
        const auto start = FirstLevelStart();
        gameStart_ = start ? start->game : Engine::Time::GameTime();
        realStart_ = start ? start->real : Engine::Time::UnscaledTime();
        // Records made before this point are skipped, so what the boot left in the list is neither
        // printed nor counted as kills.
        recordsSeen_ = Kestrine::StandInCalls::All().size();
        using namespace Kestrine;
        Keep(LevelsBrain::OnLevelStarted, [this] { Add(LevelStartText()); });
        Keep(Character::OnLeaveStationMove, [this] { Station("station {} left"); });
        Keep(Character::OnArriveStationMove, [this] { Station("station {} reached"); });
        Keep(LevelsBrain::OnLevelCompleted, [this] { Won(); });
        Keep(LevelsBrain::OnLevelFailed,
             [this](const std::int32_t& stage, const std::string& reason) { Lost(stage, reason); });
        Keep(SniperShoot::OnPlayerShoot, [this] { Fired(); });
        Keep(SniperShoot::OnSlowmotionExecuted, [this] { BulletCamera(); });
        Keep(Animal::OnHitTaken, [this](Animal* const& animal, const std::int32_t& power, const OrganType& organ) {
            Hit(animal, power, organ);
        });
        Keep(Animal::OnInLevelAchivement, [this](const std::string& name, const std::int32_t& coins) {
            Add(fmt::format("achievement: {}, {} coins", name, coins));
        });
        Keep(CageTrap::OnTrapActivated, [this] { Trap(); });
        Keep(AggressiveAnimal::OnStrikePlayer, [this](AggressiveAnimal* const& predator) {
            Add(fmt::format("predator strike: {}", predator != nullptr ? roster_.Name(*predator) : "?"));
        });
    }
    // The callbacks hold the address of this object, so a copy would leave them writing to the
    // first one.
    EventLines(const EventLines&) = delete;
    EventLines& operator=(const EventLines&) = delete;

    double GameSeconds() const { return Engine::Time::GameTime() - gameStart_; }
    double RealSeconds() const { return Engine::Time::UnscaledTime() - realStart_; }

    /// A line of the run's own (the level start it began at, a player's note).
    void Add(const std::string& text) { AddAt(GameSeconds(), RealSeconds(), text); }
    /// A line of an event that came before the run began listening, at the clock's start.
    void AddAtStart(const std::string& text) { AddAt(0.0, 0.0, text); }

    /// After each frame: the stand-ins' records of the frame, then every line in the order the
    /// events came; a bullet camera that has ended gets its line.
    void EndFrame() {
        // Runs ahead of the printing, because a bullet camera that has just ended adds a line that
        // belongs to this frame.
        WatchBullet();
        Records();
        // A shot's text is built here and not when it was fired, because its hits, the trap and
        // the bullet camera are reported after the shot event.
        for (const Pending& line : pending_) {
            Print(line.game, line.real, line.shot >= 0 ? ShotText(shots_[static_cast<std::size_t>(line.shot)])
                                                        : line.text);
        }
        // The waiting lines refer to shots by index, so both lists and the open shot are cleared
        // together. A hit reported in a later frame finds no open shot and is left out.
        pending_.clear();
        shots_.clear();
        openShot_ = -1;
        std::fflush(out_);
    }

    int WonCount() const { return won_; }
    int LostCount() const { return lost_; }
    bool LevelEnded() const { return levelEnded_; }
    void LevelRestarting() { levelEnded_ = false; }
    /// How the last level ended: true won, false lost.
    bool LastWon() const { return lastWon_; }

    void Summary() {
        std::string organs;
        // The four organs are listed in a fixed order, with 0 for those without a kill, so the
        // summary has the same shape on each run: "heart 2, brain 0, lung 1, body 0".
        for (const char* organ : {"heart", "brain", "lung", "body"}) {
            const auto found = kills_.find(organ);
            organs += fmt::format("{}{} {}", organs.empty() ? "" : ", ", organ,
                                  found == kills_.end() ? 0 : found->second);
        }
        // Printed after the hash is taken: the hash is of the event lines above it.
        fmt::print(out_, "summary: levels won {}, lost {}; kills by organ: {}; shots {}, hits {}; lines {:016x}\n",
                   won_, lost_, organs, shotCount_, hitShots_, hash_);
        std::fflush(out_);
    }

private:
    // One line waiting for the end of the frame. `shot` is an index into the frame's shots, whose
    // text is still to be built, or -1 when `text` is already complete.
    struct Pending {
        double game;
        double real;
        std::string text;
        int shot;
    };

    void AddAt(double game, double real, const std::string& text) {
        // Records the game has made up to now go in first, so they stand ahead of the line of the
        // event that followed them.
        Records();
        pending_.push_back({game, real, text, -1});
    }

    void Print(double game, double real, const std::string& text) {
        // The newline is part of the hashed text, and the stamps are too: 3.5 s of game time and
        // 4.25 s of real time give "[  3.50 g   4.25 r] ". A run has to repeat both text and
        // timing to end with the same hash.
        const std::string line = fmt::format("[{:6.2f} g {:6.2f} r] {}\n", game, real, text);
        for (const unsigned char c : line) {
            // Mixing in a byte and then multiplying makes the result depend on the order of the
            // bytes, so the same lines in another order give a different number.
            hash_ = (hash_ ^ c) * 0x100000001b3ULL;
        }
        std::fputs(line.c_str(), out_);
    }

    template <class Event, class Callable>
    void Keep(Event& event, Callable&& callable) {
        // Subscriptions to different events are different types. The void pointer lets them share
        // one list, and the deleter casts back to the real type, so that its destructor runs and
        // unsubscribes.
        subscriptions_.push_back(
            std::shared_ptr<void>(Subscribe(event, std::forward<Callable>(callable)).release(),
                                  [](void* subscription) { delete static_cast<Subscription<Event>*>(subscription); }));
    }

    void Trap() {
        // The open shot is marked, so that without an animal hit it reads "the trap" and not
        // "missed". A cage that fires with no shot open gets just its own line.
        if (openShot_ >= 0) {
            shots_[static_cast<std::size_t>(openShot_)].trap = true;
        }
        Add("trap: a cage fired");
    }

    void Station(const char* format) {
        const Kestrine::LevelManager* manager = Kestrine::LevelsBrain::currentLevelManager.Get();
        // The format arrives as a parameter, which fmt cannot check while compiling; fmt::runtime
        // moves the check to run time. It needs exactly one placeholder, for the station number,
        // which is 0 without a level manager.
        Add(fmt::format(fmt::runtime(format), manager != nullptr ? manager->stationIndex : 0));
    }

    void Won() {
        const Kestrine::LevelManager* manager = Kestrine::LevelsBrain::currentLevelManager.Get();
        ++won_;
        // Stays set until LevelRestarting is called at the next level start; PhaseNow reports the
        // level as won or lost for that long.
        levelEnded_ = true;
        lastWon_ = true;
        // Heard before the level system moves the number on.
        Add(fmt::format("level {} won at station {}", Kestrine::LevelsBrain::LevelNumber(),
                        manager != nullptr ? manager->stationIndex : 0));
        Coins();
    }

    void Lost(std::int32_t stage, const std::string& reason) {
        ++lost_;
        levelEnded_ = true;
        lastWon_ = false;
        // The station comes from the event itself here, whereas a win reads it from the level
        // manager.
        Add(fmt::format("level {} lost at station {}: {}", Kestrine::LevelsBrain::LevelNumber(), stage, reason));
        Coins();
    }

    void Coins() {
        const Kestrine::LevelManager* manager = Kestrine::LevelsBrain::currentLevelManager.Get();
        Add(fmt::format("coins of the level: {} from achievements", manager != nullptr ? manager->inLevelRewardCoin
                                                                                       : 0));
    }

    void Fired() {
        ++shotCount_;
        // Puts earlier records ahead of the shot, as AddAt does. AddAt itself is not used, because
        // this line has to carry a shot index.
        Records();
        shots_.push_back({});
        openShot_ = static_cast<int>(shots_.size()) - 1;
        // An empty line holds the shot's place and time in the order. Events that follow in the
        // same frame come after it, though its text is written last.
        pending_.push_back({GameSeconds(), RealSeconds(), {}, openShot_});
    }

    void Hit(Kestrine::Animal* animal, std::int32_t power, Kestrine::OrganType organ) {
        if (openShot_ < 0 || animal == nullptr) {
            return;
        }
        Shot& shot = shots_[static_cast<std::size_t>(openShot_)];
        // The counter moves on the first hit only, so one shot that goes through two animals
        // counts as one shot that hit.
        if (shot.hits.empty()) {
            ++hitShots_;
        }
        // Name and state are taken at the moment of the hit, since the roster may be renewed
        // before the line is written.
        shot.hits.push_back({roster_.Name(*animal), organ, power, animal->isDeath()});
    }

    void BulletCamera() {
        Records();
        if (openShot_ >= 0) {
            Shot& shot = shots_[static_cast<std::size_t>(openShot_)];
            shot.toBulletCamera = true;
            // The animal the bullet is flying at is entered as a hit of the open shot. The organ
            // is derived from the bullet's name when x-ray is on and is otherwise All, which
            // prints as "body".
            if (const Kestrine::Bullet* bullet = Engine::Object::FindFirstObjectOfType<Kestrine::Bullet>()) {
                if (const Kestrine::Animal* target = bullet->lastAnimal.Get()) {
                    ++hitShots_;
                    shot.hits.push_back({roster_.Name(*target),
                                         bullet->isXrayOn ? Kestrine::Bullet::OrganOf(bullet->name)
                                                          : Kestrine::OrganType::All,
                                         bullet->hitPower, false});
                }
            }
        }
        // The bullet and the start time are kept even when no shot is open, so the camera's length
        // is still reported.
        bullet_ = Engine::Handle<Kestrine::Bullet>(Engine::Object::FindFirstObjectOfType<Kestrine::Bullet>());
        bulletStart_ = RealSeconds();
    }

    void WatchBullet() {
        // No start time means that no bullet camera is being watched.
        if (!bulletStart_) {
            return;
        }
        const Kestrine::Bullet* bullet = bullet_.Get();
        // The camera counts as over when the bullet is gone or is marked as destroyed. This is
        // looked at once per frame, so the measured length ends at a frame's end.
        if (bullet != nullptr && !bullet->isDestroy) {
            return;
        }
        const double seconds = RealSeconds() - *bulletStart_;
        // With the bullet itself gone its x-ray state can no longer be read, and the line says
        // "off".
        const bool xray = bullet != nullptr && bullet->isXrayOn;
        const std::string organ = bullet != nullptr ? OrganText(Kestrine::Bullet::OrganOf(bullet->name)) : "body";
        // Cleared so that one bullet camera gives one line.
        bulletStart_.reset();
        Add(fmt::format("bullet camera: {:.2f} s real, x-ray {}", seconds, xray ? organ : "off"));
    }

    std::string ShotText(const Shot& shot) const {
        const Kestrine::LevelManager* manager = Kestrine::LevelsBrain::currentLevelManager.Get();
        // Read when the line is written, at the end of the frame, so two shots fired in the same
        // frame show the same number.
        const std::int32_t bullets = manager != nullptr ? manager->bulletCount : 0;
        std::string what;
        // Hits are joined by "; ". A single one reads, for example, "shot: Deer#2 heart, power 3,
        // killed, 4 bullets left". For a shot followed by the bullet camera, that note takes the
        // place of "killed" or "hit".
        for (const ShotHit& hit : shot.hits) {
            what += fmt::format("{}{} {}, power {}, {}", what.empty() ? "" : "; ", hit.name, OrganText(hit.organ),
                                hit.power,
                                shot.toBulletCamera ? "to the bullet camera" : hit.killed ? "killed" : "hit");
        }
        if (what.empty()) {
            what = shot.trap ? "the trap" : "missed";
        }
        return fmt::format("shot: {}, {} bullets left", what, bullets);
    }

    /// The stand-ins' records since the last look, as lines: kills, trophy tiers and coins.
    void Records() {
        const auto& all = Kestrine::StandInCalls::All();
        // The index moves past each record once, known or not, so calling this from several places
        // neither repeats a line nor counts a kill twice. Other kinds of record are passed over
        // without a line.
        for (; recordsSeen_ < all.size(); ++recordsSeen_) {
            const std::string& record = all[recordsSeen_];
            // A record such as "MyAnalyticController.OnAnimalKilled animal_name=Deer organ=Heart
            // stage=2" gives "kill: Deer heart, stage 2" and adds one to "heart". The kill count
            // comes from these records, not from the hit events.
            if (record.starts_with("MyAnalyticController.OnAnimalKilled ")) {
                const std::string organ = Field(record, "organ");
                const std::string shown = organ == "All" ? "body" : Lower(organ);
                ++kills_[shown];
                pending_.push_back({GameSeconds(), RealSeconds(),
                                    fmt::format("kill: {} {}, stage {}", Field(record, "animal_name"), shown,
                                                Field(record, "stage")),
                                    -1});
            } else if (record.starts_with("MyAnalyticController.OnTrophyCompleted ")) {
                pending_.push_back({GameSeconds(), RealSeconds(),
                                    fmt::format("trophy: {} {}", Field(record, "animal_name"), Field(record, "stage")),
                                    -1});
            } else if (record.starts_with("MyAnalyticController.OnHawkExecuted")) {
                pending_.push_back({GameSeconds(), RealSeconds(), "hawk: sent", -1});
            } else if (record.starts_with("MoneyBrain.ChangeMoney ")) {
                pending_.push_back({GameSeconds(), RealSeconds(),
                                    "coins: " + record.substr(std::string_view("MoneyBrain.ChangeMoney ").size()), -1});
            }
        }
    }

    std::FILE* out_;
    // Held by reference: the roster has to outlive this object, which is why Play creates it
    // first.
    const StationRoster& roster_;
    double gameStart_ = 0.0;
    double realStart_ = 0.0;
    // Index of the first record that has not been looked at yet.
    std::size_t recordsSeen_ = 0;
    std::vector<Pending> pending_;
    std::vector<Shot> shots_;
    // Index into this frame's shots of the latest one, which hits and traps are added to; -1 when
    // none was fired in this frame.
    int openShot_ = -1;
    Engine::Handle<Kestrine::Bullet> bullet_;
    // Set while a bullet camera is being watched, in real seconds since the run's start.
    std::optional<double> bulletStart_;
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
    int won_ = 0;
    int lost_ = 0;
    bool levelEnded_ = false;
    bool lastWon_ = false;
    int shotCount_ = 0;
    int hitShots_ = 0;
    std::map<std::string, int> kills_;
    // Last, so that they go first: no event reaches a half-destroyed list.
    std::vector<std::shared_ptr<void>> subscriptions_;
};

/// What the progress in the data folder is kept by: the preference store (the level number, the
/// difficulty counters, the species counts, the rare animals' keys, the hawk's marks, the safari
/// state) and the player data.
void SaveProgress() {
    Engine::Preferences::Save();
    QuillmereGames::PlayerData::SaveManually();
}

LevelPhase PhaseNow(const EventLines& lines) {
    // The end of a level is asked first, so it outranks the game's flags. Loading covers whatever
    // is left: neither ended nor in play.
    if (lines.LevelEnded()) {
        return lines.LastWon() ? LevelPhase::Won : LevelPhase::Lost;
    }
    return Kestrine::LevelsBrain::isLevelLoaded && Kestrine::LevelsBrain::isGamePlay ? LevelPhase::Playing
                                                                                       : LevelPhase::Loading;
}

} // namespace

// The play loop ------------------------------------------------------------------------------------

std::string CheckPlayRequest(AppOptions::Play& request) {
    // Gives an empty string when the request can be played and otherwise the message to show. A
    // script is read and parsed here, so its faults come out before the play begins.
    if (request.levels < 1) {
        return fmt::format("--levels takes a number of levels from 1, not {}", request.levels);
    }
    if (request.safari && *request.safari < 1) {
        return fmt::format("--safari takes a safari record number from 1, not {}", *request.safari);
    }
    if (!request.script) {
        return {};
    }
    const std::string name = request.script->string();
    std::error_code error;
    // The overload with an error code reports a missing or unreadable file without throwing, and
    // the size is known before any of the text is loaded.
    const auto size = std::filesystem::file_size(*request.script, error);
    if (error) {
        return fmt::format("script {}: cannot be read: {}", name, error.message());
    }
    if (size > MaxScriptBytes) {
        return fmt::format("script {}: above {} bytes", name, MaxScriptBytes);
    }
    const auto text = Engine::Files::ReadAll(*request.script);
    if (!text) {
        return fmt::format("script {}: cannot be read", name);
    }
    std::string fault;
    auto script = ParsePlayScript(*text, Engine::Screen::Size(), fault);
    if (!script) {
        return fmt::format("script {} {}", name, fault);
    }
    // Set only once the script has parsed. RunPlay picks the scripted player by this field, so a
    // request with a script has to pass through here first.
    request.lines = std::make_shared<const PlayScript>(std::move(*script));
    return {};
}

int Play(const AppOptions::Play& request, IPlayer& player, std::FILE* out, std::FILE* err) {
    // Order matters: the event lines refer to the roster, so it is made before them and destroyed
    // after them.
    StationRoster roster;
    EventLines lines(out, roster);
    PlayHands hands;

    std::int32_t level = Kestrine::LevelsBrain::LevelNumber();
    int attempt = 1;
    // The clock begins at the start of the level the boot opened.
    double attemptStart = 0.0;
    double attemptRealStart = 0.0;
    bool started = false;
    const auto begin = [&] {
        const std::int32_t now = Kestrine::LevelsBrain::LevelNumber();
        // A new start of the level that was just lost is the next attempt: losing level 3 on
        // attempt 1 and starting it again gives attempt 2. Another level number, or a start that
        // does not follow a loss, begins again at 1.
        attempt = now == level && lines.LevelEnded() && !lines.LastWon() ? attempt + 1 : 1;
        level = now;
        attemptStart = lines.GameSeconds();
        attemptRealStart = lines.RealSeconds();
        // Clears the ended state, so it has to come after the attempt number, which depends on how
        // the last level ended.
        lines.LevelRestarting();
        // Only noted here, inside the event; the loop tells the player at the top of its next
        // pass.
        started = true;
    };
    const auto startToken = Subscribe(Kestrine::LevelsBrain::OnLevelStarted, begin);
    // Level seconds count from the latest level start, while the other pair runs on through the
    // whole play.
    const auto frameNow = [&] {
        PlayFrame frame;
        frame.levelNumber = level;
        frame.attempt = attempt;
        frame.levelSeconds = lines.GameSeconds() - attemptStart;
        frame.levelRealSeconds = lines.RealSeconds() - attemptRealStart;
        frame.gameSeconds = lines.GameSeconds();
        frame.realSeconds = lines.RealSeconds();
        frame.phase = PhaseNow(lines);
        return frame;
    };

    if (request.safari) {
        std::shared_ptr<Kestrine::SafariLevelDataSO> record;
        try {
            record = Kestrine::LevelsBrain::GetSafariLevelData(*request.safari);
        } catch (const std::exception& error) {
            fmt::print(err, "longshot: --safari {}: {}\n", *request.safari, error.what());
            // A safari record that cannot be loaded ends the play before the first frame, with a
            // status different from the 1 of a level that did not finish.
            return 2;
        }
        // The card's play button, on a card made for the record.
        Engine::Object* card = Engine::Object::Create("SafariCard");
        auto* holder = card->AddComponent<Kestrine::SafariLevelDataHolder>();
        holder->currentData = record;
        holder->PlayLevel();
        // The card exists just to start the level through the same call its button makes, and is
        // removed once that is done.
        Engine::Object::Destroy(card);
    } else if (Kestrine::LevelsBrain::isLevelLoaded) {
        // The boot has already started the saved level, and its walk to the first station.
        lines.AddAtStart(LevelStartText());
        const Kestrine::Character* character = Kestrine::Character::Instance();
        const Kestrine::LevelManager* manager = Kestrine::LevelsBrain::currentLevelManager.Get();
        // A character already walking left its station before the event lines were listening, so
        // that line is added by hand at the clock's start.
        if (character != nullptr && manager != nullptr && character->isWalk) {
            lines.AddAtStart(fmt::format("station {} left", manager->stationIndex));
        }
        started = true;
        player.LevelStarted(frameNow());
    }

    int status = 0;
    // A safari play is a single level, whatever number of levels was asked for.
    const int wanted = request.safari ? 1 : request.levels;
    for (;;) {
        if (started) {
            started = false;
            player.LevelStarted(frameNow());
        }
        const PlayFrame frame = frameNow();
        // Losses do not count towards the wanted number. The phase is checked too, so the run
        // stops on the won level and not inside one started after it.
        if (lines.WonCount() >= wanted && frame.phase == LevelPhase::Won) {
            break;
        }
        if (player.Finished(frame)) {
            break;
        }
        if (const auto gaveUp = player.GaveUp()) {
            // Prints lines still waiting, so they come out before the error and are part of the
            // hash.
            lines.EndFrame();
            fmt::print(err, "longshot: {}\n", *gaveUp);
            status = 1;
            break;
        }
        // The larger of the two clocks is compared, so a level whose game time stands still runs
        // into the limit as well. A level that has ended is exempt.
        if (std::max(frame.levelSeconds, frame.levelRealSeconds) > LevelLimitSeconds &&
            frame.phase != LevelPhase::Won && frame.phase != LevelPhase::Lost) {
            lines.EndFrame();
            fmt::print(err, "longshot: level {} did not end: waiting for {}\n", frame.levelNumber,
                       player.WaitingFor());
            status = 1;
            break;
        }
        // Releases the last frame's tap before the player acts in this one.
        hands.BeginFrame();
        player.Frame(frame, hands);
        // Notes are added before the engine frame runs, so they stand ahead of the events of that
        // frame.
        for (const std::string& note : player.TakeNotes()) {
            lines.Add(note);
        }
        // The frame first lets level loads and the simulated services finish the work in hand (the
        // boot turned settling on), so that the driven clock sees the same frames on every run.
        const int wonBefore = lines.WonCount() + lines.LostCount();
        Engine::Runtime::RunFrames(1);
        lines.EndFrame();
        // The sum changes on a win and on a loss alike. Saving right then means that a run stopped
        // later keeps the levels it has finished.
        if (lines.WonCount() + lines.LostCount() != wonBefore) {
            SaveProgress();
        }
    }
    // The loop can end with a finger still down, in a drag or just after a tap; it is lifted
    // before the play returns.
    hands.Up();
    lines.Summary();
    SaveProgress();
    return status;
}

// The scripted player ----------------------------------------------------------------------------

namespace {

/// Runs the lines in order, each once its attempt's real time has reached its time. A drag and an aim
/// hold the lines after them until they are over.
class ScriptedPlayer final : public IPlayer {
public:
    explicit ScriptedPlayer(std::shared_ptr<const PlayScript> script) : script_(std::move(script)) {}

    void LevelStarted(const PlayFrame& frame) override {
        (void)frame;
        // The lines after a next or a restart start with the attempt they led to.
        waitingForStart_ = false;
        // An aim or a drag belongs to the attempt it was begun in and is given up when a new one
        // starts.
        aim_.reset();
        dragging_ = false;
    }

    void Frame(const PlayFrame& frame, PlayHands& hands) override {
        if (dragging_) {
            // The index has already moved past the line in progress, so that line is the one
            // before it.
            const ScriptLine& line = script_->lines[next_ - 1];
            // A drag of 2 s begun at 10.0 s is a quarter done at 10.5 s: from x 100 to x 300 the
            // finger is then at x 150. The clamp makes the last move land exactly on the end
            // point, however late the frame comes.
            const double t = std::clamp((frame.levelRealSeconds - dragStart_) / line.duration, 0.0, 1.0);
            hands.Move(line.from + (line.to - line.from) * static_cast<float>(t));
            if (t < 1.0) {
                return;
            }
            hands.Up();
            dragging_ = false;
        }
        if (aim_) {
            // False means that the aim is still going on. Once it is over, lines that are due may
            // run in this same frame.
            if (!aim_->Frame(frame, hands)) {
                return;
            }
            aim_.reset();
        }
        // Lines that have come due run together in one frame, in script order. The loop stops at a
        // line whose time is still ahead, at one that waits for a level start, and after one that
        // began a drag or an aim.
        while (!waitingForStart_ && next_ < script_->lines.size() &&
               script_->lines[next_].seconds <= frame.levelRealSeconds) {
            const ScriptLine& line = script_->lines[next_++];
            // Kept in the run's time and not the attempt's, because attempt time starts again with
            // each level and Finished measures the quiet time from here.
            lastLineAt_ = frame.realSeconds;
            Run(line, frame, hands);
            if (dragging_ || aim_) {
                return;
            }
        }
    }

    std::string WaitingFor() const override {
        if (dragging_ || aim_) {
            return fmt::format("the {} of script line {} to end", dragging_ ? "drag" : "aim",
                               script_->lines[next_ - 1].number);
        }
        // This text completes the message of a level that ran into the time limit, so it names the
        // script line that holds things up.
        if (next_ < script_->lines.size()) {
            const ScriptLine& line = script_->lines[next_];
            return waitingForStart_ ? fmt::format("the level start that script line {} waits for", line.number)
                                    : fmt::format("script line {} at {} s", line.number, line.seconds);
        }
        return "the level to end after the script's last line";
    }

    bool Finished(const PlayFrame& frame) const override {
        // Lines left over, or a drag or aim still going, keep the run open even when the level has
        // already ended.
        if (next_ < script_->lines.size() || dragging_ || aim_) {
            return false;
        }
        // Past its last line the script has said all it will: the run ends once the level has
        // ended, or a while after the last line when nothing more happens.
        return frame.phase == LevelPhase::Won || frame.phase == LevelPhase::Lost ||
               frame.realSeconds - lastLineAt_ >= QuietSeconds;
    }

    /// Seconds after the last line at which a level still being played ends the run.
    static constexpr double QuietSeconds = 5.0;

private:
    void Run(const ScriptLine& line, const PlayFrame& frame, PlayHands& hands) {
        switch (line.action) {
        case ScriptAction::Down:
            hands.Down(line.from);
            break;
        case ScriptAction::Move:
            hands.Move(line.from);
            break;
        case ScriptAction::Up:
            hands.Up();
            break;
        case ScriptAction::Tap:
            hands.Tap(line.from);
            break;
        case ScriptAction::Drag:
            // Just the press is made now; the finger starts to move with the next call of Frame.
            hands.Down(line.from);
            dragging_ = true;
            dragStart_ = frame.levelRealSeconds;
            break;
        case ScriptAction::Press: {
            std::string why;
            // A press that cannot be made is noted in the output and the script goes on with its
            // next line.
            if (!hands.Press(line.button, why)) {
                notes_.push_back(fmt::format("script line {}: press {}: {}", line.number,
                                             PlayButtonName(line.button), why));
            } else if (EndsAttempt(line)) {
                // Set only after a press that worked: a failed one leads to no new level start,
                // and the lines after it would wait in vain.
                waitingForStart_ = true;
            }
            break;
        }
        case ScriptAction::Aim:
            // The aim gets its first turn in the next frame and holds back the lines after it from
            // now on.
            aim_ = MakeAim(line.animal, line.organ);
            break;
        }
    }

public:
    std::vector<std::string> TakeNotes() override {
        std::vector<std::string> notes;
        // The swap leaves the stored list empty, so a note is handed over once.
        notes.swap(notes_);
        return notes;
    }

private:
    std::shared_ptr<const PlayScript> script_;
    // The next line to run; a drag or an aim in progress belongs to the line before it.
    std::size_t next_ = 0;
    bool waitingForStart_ = false;
    bool dragging_ = false;
    // In real seconds of the attempt, the same clock that the lines' times are compared with.
    double dragStart_ = 0.0;
    double lastLineAt_ = 0.0;
    std::unique_ptr<IAim> aim_;
    std::vector<std::string> notes_;
};

} // namespace

std::unique_ptr<IPlayer> MakeScriptedPlayer(std::shared_ptr<const PlayScript> script) {
    return std::make_unique<ScriptedPlayer>(std::move(script));
}

int RunPlay(const AppOptions::Play& request, std::FILE* out, std::FILE* err) {
    // A request without parsed lines is played by the autoplayer.
    const std::unique_ptr<IPlayer> player = request.lines ? MakeScriptedPlayer(request.lines) : MakeAutoplayer();
    return Play(request, *player, out, err);
}

} // namespace Longshot::App
