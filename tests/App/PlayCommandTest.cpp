// `longshot play`: the script reader, and the command run as a user runs it.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommandProcess.h"
#include "Game/Animals/OrganType.h"
#include "PlayCommandScript.h"
#include "Support/TempFolder.h"

namespace Longshot::App {
namespace {

namespace fs = std::filesystem;

// The screen size that the parser checks script positions against.
const glm::vec2 Phone(1080.0f, 1920.0f);

/// The shipped level whose first station has a sheep that must not be shot, second in its list.
constexpr int FailAnimalLevel = 25;
// Counted from 1, like the animal number of an `aim` line.
constexpr int FailAnimalIndex = 2;

/// The event lines of a run's output (stamped "[ ... g ... r] ...") and its summary.
std::vector<std::string> EventLines(const std::string& out) {
    // The lines keep their order and everything else the command prints is dropped. Tests rely on
    // this when they take front() as the start of the level and back() as the summary.
    std::vector<std::string> lines;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);) {
        if (line.starts_with("[") || line.starts_with("summary: ")) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Comparing only the ending skips the time stamp. Expected texts begin with "] ", the end of the
// stamp, so they still cover the whole event and not just its tail.
bool HasLine(const std::vector<std::string>& lines, const std::string& ending) {
    for (const std::string& line : lines) {
        if (line.ends_with(ending)) {
            return true;
        }
    }
    return false;
}

void Write(const fs::path& file, const std::string& text) {
    // The stream is a temporary that closes here, so the text is on file before a command is
    // started to read it. Opening it again replaces the earlier text.
    std::ofstream(file, std::ios::binary) << text;
}

/// Moves a data folder's saved level on, as winning the levels before it would have.
void SaveLevel(const fs::path& data, int level) {
    sqlite3* db = nullptr;
    // ASSERT_EQ returns from this function only, so after a failed open the caller still goes on
    // to its run. sqlite3_open creates a missing file, but the insert below needs the preferences
    // table to exist already.
    ASSERT_EQ(sqlite3_open((data / "preferences.sqlite").string().c_str(), &db), SQLITE_OK);
    const std::string sql =
        "INSERT OR REPLACE INTO preferences VALUES ('MYLevel', 0, " + std::to_string(level) + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

/// Plays `text` as a script on a data folder under `scratch` whose saved level is `level` (the
/// folder is made by a first run the first time).
CommandRun PlayScriptAt(const fs::path& scratch, int level, const std::string& text) {
    const fs::path data = scratch / "data";
    const fs::path script = scratch / "script.txt";
    // SaveLevel only inserts a row, so a run must have set up the preferences table first. Later
    // calls with the same scratch folder skip this and just set the level again.
    if (!fs::exists(data)) {
        // A single release at time 0, with no touch down before it, is about the shortest script
        // there is.
        Write(script, "0 up\n");
        const CommandRun first =
            RunCommand({"--data-dir", data.string(), "play", "--script", script.string()}, scratch / "first");
        EXPECT_EQ(first.status, 0) << first.err;
    }
    // The level is written between runs: RunCommand has waited for the first process to end, and
    // the next one starts only after the database is closed.
    SaveLevel(data, level);
    Write(script, text);
    return RunCommand({"--data-dir", data.string(), "play", "--script", script.string()}, scratch / "run");
}

TEST(PlayScriptTest, ReadsEveryActionWithItsArguments) {
    std::string fault;
    // Ten lines of text give eight entries, since the comment and the blank line produce none.
    // They still count for numbering, which is why the first entry has number 3. One line ends in
    // "\r\n" to show that the carriage return is not taken as part of an argument.
    const auto script = ParsePlayScript("# a comment\n"
                                        "\n"
                                        "0.5 down 10 20\r\n"
                                        "0.6 move 1080 1920\n"
                                        "0.7 up\n"
                                        "1 tap 540 960\n"
                                        "1.5 drag 500 900 600 950 0.25\n"
                                        "2 press scope\n"
                                        "3 aim 2 lung\n"
                                        "4 aim 1\n",
                                        Phone, fault);
    ASSERT_TRUE(script) << fault;
    ASSERT_EQ(script->lines.size(), 8u);
    const auto& lines = script->lines;
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].action, ScriptAction::Down);
    EXPECT_EQ(lines[0].from, glm::vec2(10.0f, 20.0f));
    // The far corner itself is accepted, so the screen limits are inclusive; 1081 is rejected
    // further down.
    EXPECT_EQ(lines[1].from, glm::vec2(1080.0f, 1920.0f));
    EXPECT_EQ(lines[2].action, ScriptAction::Up);
    EXPECT_EQ(lines[3].action, ScriptAction::Tap);
    EXPECT_EQ(lines[4].action, ScriptAction::Drag);
    EXPECT_EQ(lines[4].to, glm::vec2(600.0f, 950.0f));
    EXPECT_DOUBLE_EQ(lines[4].duration, 0.25);
    EXPECT_EQ(lines[5].button, PlayButton::Scope);
    EXPECT_EQ(lines[6].animal, 2);
    EXPECT_EQ(lines[6].organ, Kestrine::OrganType::Lung);
    // Without an organ the aim goes for the heart, the autoplayer's first choice.
    EXPECT_EQ(lines[7].organ, Kestrine::OrganType::Heart);
    EXPECT_DOUBLE_EQ(lines[7].seconds, 4.0);
}

TEST(PlayScriptTest, TimesBeginAgainOnlyAfterANextOrARestart) {
    std::string fault;
    // Time 1 may follow 5 because `next` lies between them, and 0 may follow 9 because of
    // `restart`.
    EXPECT_TRUE(ParsePlayScript("5 press next\n1 tap 1 1\n9 press restart\n0 up\n", Phone, fault)) << fault;
    // The same step back from 5 to 1 is refused after `scope`, which does not begin a new level.
    EXPECT_FALSE(ParsePlayScript("5 press scope\n1 tap 1 1\n", Phone, fault));
    EXPECT_EQ(fault, "line 2: 1 comes before the time of the line above it (5)");
}

TEST(PlayScriptTest, AFaultNamesItsLine) {
    // Each script breaks one rule, often right at its edge: 1081 is one pixel past the width, a
    // drag time of 0 is just below the allowed range and animal 0 comes before the first. "1e2"
    // would be 100 to strtod, but times are accepted in plain decimal form only.
    const struct {
        const char* script;
        const char* fault;
    } cases[] = {
        {"1 up\n2 jump 3 4\n", "line 2: unknown action \"jump\" (down, move, up, tap, drag, press or aim)"},
        {"1 tap 1081 10\n", "line 1: 1081 10 is off the screen (0 to 1080 by 0 to 1920)"},
        {"1 tap -1 10\n", "line 1: -1 10 is off the screen (0 to 1080 by 0 to 1920)"},
        {"soon tap 1 1\n", "line 1: \"soon\" is not a time in seconds from 0 to 3600"},
        {"1e2 up\n", "line 1: \"1e2\" is not a time in seconds from 0 to 3600"},
        {"1\n", "line 1: no action after the time"},
        {"1 up now\n", "line 1: up takes nothing"},
        {"1 tap 5\n", "line 1: tap takes x y"},
        {"1 drag 1 1 2 2 0\n", "line 1: \"0\" is not a drag time in seconds above 0, up to 3600"},
        {"1 press hawks\n", "line 1: \"hawks\" is no button (scope, exit, hawk, settings, next or restart)"},
        {"1 aim 0\n", "line 1: \"0\" is not an animal number from 1"},
        {"1 aim 1 tail\n", "line 1: \"tail\" is no organ (heart, brain, lung or body)"},
    };
    for (const auto& c : cases) {
        std::string fault;
        EXPECT_FALSE(ParsePlayScript(c.script, Phone, fault)) << c.script;
        EXPECT_EQ(fault, c.fault) << c.script;
    }
}

TEST(PlayCommandTest, BadScriptsAndBadOptionsStopBeforeTheDataFolderIsTouched) {
    Testing::TempFolder scratch;
    const fs::path data = scratch / "data";
    const fs::path script = scratch / "script.txt";
    const fs::path missing = scratch / "none.txt";
    // An empty `err` marks the cases where the option parser words the message; those are checked
    // for their shape instead of their full text.
    const struct {
        std::string text;
        std::vector<std::string> options;
        std::string err;
    } cases[] = {
        {"1 press scope\n2 wave 1 1\n", {"--script", script.string()},
         "longshot: script " + script.string() +
             " line 2: unknown action \"wave\" (down, move, up, tap, drag, press or aim)\n"},
        {"3 press scope\n2 up\n", {"--script", script.string()},
         "longshot: script " + script.string() + " line 2: 2 comes before the time of the line above it (3)\n"},
        {"# the lens\n1 tap 540 2000\n", {"--script", script.string()},
         "longshot: script " + script.string() + " line 2: 540 2000 is off the screen (0 to 1080 by 0 to 1920)\n"},
        {"", {"--script", missing.string()},
         "longshot: script " + missing.string() + ": cannot be read: No such file or directory\n"},
        {"1 up\n", {"--script", script.string(), "--levels", "0"}, ""},
        {"1 up\n", {"--script", script.string(), "--safari", "0"}, ""},
    };
    for (const auto& c : cases) {
        // The script is written for every case, including the one whose option points at the
        // missing file, so each run starts from its own text.
        Write(script, c.text);
        std::vector<std::string> arguments{"--data-dir", data.string(), "play"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const CommandRun run = RunCommand(arguments, scratch / "run");
        SCOPED_TRACE(c.text + " " + c.options.back());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        } else {
            // The option parser's own line, one line naming the option.
            EXPECT_TRUE(run.err.starts_with("longshot: --")) << run.err;
            // The first newline being the last character means that the message is exactly one
            // line.
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        }
        // The cases share one data path, so this holds after each run only if none of the runs so
        // far has made the folder.
        EXPECT_FALSE(fs::exists(data));
    }
}

TEST(PlayCommandTest, AScriptPlaysOnTheDrivenClockAndTheSameFolderAndSeedGiveTheSameLines) {
    Testing::TempFolder scratch;
    const fs::path script = scratch / "script.txt";
    Write(script, "0.5 tap 540 960\n9 press hawk\n");
    std::vector<std::vector<std::string>> runs;
    for (const char* folder : {"one", "two"}) {
        // The output stem may equal the data folder's name because StartCommand appends ".out" and
        // ".err" to it: the folder "one" sits beside "one.out".
        const CommandRun run = RunCommand(
            {"--data-dir", (scratch / folder).string(), "--seed", "7", "play", "--script", script.string()},
            scratch / folder);
        ASSERT_EQ(run.status, 0) << run.err;
        runs.push_back(EventLines(run.out));
    }
    const auto& lines = runs.front();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "[  0.00 g   0.00 r] level 1: record 1 \"Level/Level 1\" on \"TerrainDatas/Terrain 1\", "
                             "2 stations, 15 bullets, started");
    EXPECT_TRUE(HasLine(lines, "] station 1 reached"));
    // The hawk button shows its lock before level 5: the tap sends nothing.
    EXPECT_FALSE(HasLine(lines, "] hawk: sent"));
    // A locked button still counts as shown, so the press is not reported as a script line that
    // could not be carried out.
    EXPECT_FALSE(HasLine(lines, "] script line 2: press hawk: the hawk button is not shown"));
    // A tap before the scope is up fires nothing.
    EXPECT_TRUE(lines.back().starts_with("summary: levels won 0, lost 0; kills by organ: heart 0, brain 0, lung 0, "
                                         "body 0; shots 0, hits 0; lines "))
        << lines.back();
    // Whole lines are compared, stamps included, so the two runs must agree on when things happen
    // and not only on what happens.
    EXPECT_EQ(runs[0], runs[1]);
}

// Level 1 raises the scope through the tutorial; from level 2 on the scope button does.
TEST(PlayCommandTest, AReleaseDuringTheRaiseFiresNothingAndTheEmptiedMagazineLosesAtItsStation) {
    Testing::TempFolder scratch;
    // The character reaches station 1 at 10.3 s; the scope takes a blink and a rise after the press.
    std::string touches = "12 press scope\n12.05 tap 540 960\n";
    // Fifteen taps a second apart, from 13 s to 27 s, match the level's fifteen bullets. The tap
    // at 12.05 s is a sixteenth: had it fired, the first shot would be stamped 12 s and not 13.
    for (int shot = 0; shot < 15; ++shot) {
        touches += std::to_string(13 + shot) + " tap 540 960\n";
    }
    const CommandRun run = PlayScriptAt(scratch.Path(), 2, touches);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = EventLines(run.out);
    // The checks below index up to lines[3], so the test has to stop here when the run printed too
    // little.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_TRUE(lines[0].ends_with("] level 2: record 2 \"Level/Level 2\" on \"TerrainDatas/Terrain 1\", 3 stations, "
                                   "15 bullets, started"))
        << lines[0];
    EXPECT_EQ(lines[2], "[ 10.28 g  10.28 r] station 1 reached");
    // The tap at 12.05 s came while the scope rose: the first shot is the one of 13 s.
    EXPECT_TRUE(lines[3].starts_with("[ 13.0") && lines[3].ends_with("] shot: missed, 14 bullets left")) << lines[3];
    EXPECT_TRUE(HasLine(lines, "] shot: missed, 0 bullets left"));
    // The level is lost at station 1 because the character had not moved on from there when the
    // last bullet missed.
    EXPECT_TRUE(HasLine(lines, "] level 2 lost at station 1: out_of_ammo"));
    // 15 shots, not 16, confirms that the tap during the raise was not counted either.
    EXPECT_TRUE(lines.back().starts_with("summary: levels won 0, lost 1; kills by organ: heart 0, brain 0, lung 0, "
                                         "body 0; shots 15, hits 0; lines "))
        << lines.back();
}

TEST(PlayCommandTest, AnAimLineShootsTheNumberedAnimalThroughTheOrganItNames) {
    Testing::TempFolder scratch;
    // The aim comes 0.6 s after the press to give the scope time to rise; a touch sent too early
    // fires nothing.
    const CommandRun run = PlayScriptAt(scratch.Path(), 2, "12 press scope\n12.6 aim 1 heart\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = EventLines(run.out);
    // The 1 in Fox#1 is the number that the script aimed at, and 14 is the magazine of 15 less
    // this one shot.
    EXPECT_TRUE(HasLine(lines, "] shot: Fox#1 heart, power 3, killed, 14 bullets left")) << run.out;
    EXPECT_TRUE(HasLine(lines, "] kill: Fox heart, stage idle")) << run.out;
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with("summary: levels won 0, lost 0; kills by organ: heart 1, brain 0, lung 0, "
                                         "body 0; shots 1, hits 1; lines "))
        << lines.back();
}

TEST(PlayCommandTest, TheHawkButtonSendsTheHawkAndTheSettingsPopupPausesTheGameUntilItsExit) {
    Testing::TempFolder scratch;
    // Level 5 unlocks the hawk. The popup's times are a person's: they go on while the game is paused.
    const CommandRun run =
        PlayScriptAt(scratch.Path(), 5, "12 press hawk\n20 press settings\n30 press exit\n31 press exit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = EventLines(run.out);
    EXPECT_TRUE(HasLine(lines, "] hawk: sent")) << run.out;
    EXPECT_TRUE(HasLine(lines, "] achievement: Archivement_Hawk, 200 coins")) << run.out;
    // The second exit finds neither the popup nor the scope up.
    EXPECT_TRUE(HasLine(lines, "] script line 4: press exit: the scope is not up")) << run.out;
    std::string paused;
    // Finds the same line again to read its stamp. If there is none, `paused` stays empty and the
    // sscanf check below ends the test.
    for (const std::string& line : lines) {
        if (line.ends_with("] script line 4: press exit: the scope is not up")) {
            paused = line;
        }
    }
    // Ten seconds of the popup went by in real time only: the game clock is ten seconds behind.
    double game = 0.0;
    double real = 0.0;
    // Reads the game time and the real time out of a stamp such as "[ 21.00 g  31.00 r]". %lf
    // skips the padding in front of each number, and 2 means that both were read.
    ASSERT_EQ(std::sscanf(paused.c_str(), "[%lf g %lf r]", &game, &real), 2) << paused;
    // The popup was open for 30 - 20 = 10 seconds. The tolerance leaves room for the rounded
    // stamps and for the clock's steps.
    EXPECT_NEAR(real - game, 10.0, 0.1) << paused;
}

TEST(PlayCommandTest, ShootingTheFailAnimalLosesTheLevelWithItsReason) {
    Testing::TempFolder scratch;
    // The sheep has no organs of its own: it is aimed at by the body.
    const CommandRun run = PlayScriptAt(scratch.Path(), FailAnimalLevel,
                                        "12 press scope\n12.6 aim " + std::to_string(FailAnimalIndex) + " body\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = EventLines(run.out);
    // The reason at the end of the line sets this loss apart from one by an empty magazine, which
    // reads out_of_ammo.
    EXPECT_TRUE(HasLine(lines, "] level " + std::to_string(FailAnimalLevel) + " lost at station 1: fail_animal_killed"))
        << run.out;
}

TEST(PlayCommandTest, ALevelThatHasNotEndedAfterTenMinutesStopsTheRunAlsoWhenTheGameIsPaused) {
    Testing::TempFolder scratch;
    const struct {
        const char* script;
        const char* err;
    } cases[] = {
        {"700 up\n", "longshot: level 2 did not end: waiting for script line 1 at 700 s\n"},
        // The settings popup stops the game's clock; the person's goes on.
        {"12 press settings\n700 up\n", "longshot: level 2 did not end: waiting for script line 2 at 700 s\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Both cases use one data folder. Saving level 2 again before each run makes them start
        // alike.
        const CommandRun run = PlayScriptAt(scratch.Path(), 2, c.script);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
    }
}

/// How many event lines hold `part`.
int Count(const std::vector<std::string>& lines, const std::string& part) {
    // Counts lines, not occurrences: a line that holds `part` twice adds one. Unlike HasLine, it
    // accepts the text anywhere in the line.
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&part](const std::string& line) { return line.find(part) != std::string::npos; }));
}

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers the proof plays a slice: the first terrain's block of ten, from the tutorial
// to its boss.
constexpr int ProofLevels = 10;
#else
// The full proof plays 110 levels for each of the two seeds, 220 in all. The option, the loop and
// the expected summary all take their number from this constant.
constexpr int ProofLevels = 110;
#endif

TEST(PlayCommandTest, FromAFreshFolderTheAutoplayerWinsEveryLevelAtItsFirstAttemptWithTwoSeeds) {
    Testing::TempFolder scratch;
    for (const char* seed : {"1", "2"}) {
        SCOPED_TRACE(seed);
        // Each seed gets a data folder of its own; on a shared one the second run would go on from
        // the level that the first had reached.
        const fs::path data = scratch / (std::string("seed") + seed);
        const CommandRun run =
            RunCommand({"--data-dir", data.string(), "--seed", seed, "play", "--levels", std::to_string(ProofLevels)},
                       scratch / (std::string("run") + seed));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto lines = EventLines(run.out);
        EXPECT_EQ(Count(lines, " lost at station "), 0) << run.out;
        EXPECT_EQ(Count(lines, "] level " + std::to_string(ProofLevels) + " won at station "), 1);
        // The "] " before and the colon after the number keep the search exact, so that "level 1"
        // does not also match the start of level 10 or 110.
        for (int level = 1; level <= ProofLevels; ++level) {
            // One start per level: none was played again.
            EXPECT_EQ(Count(lines, "] level " + std::to_string(level) + ": record "), 1) << "level " << level;
        }
        ASSERT_FALSE(lines.empty());
        // The semicolon after "lost 0" closes the number, and the kill counts that follow are left
        // open because they are not what this test fixes.
        EXPECT_TRUE(lines.back().starts_with("summary: levels won " + std::to_string(ProofLevels) + ", lost 0; "))
            << lines.back();
    }
}

TEST(PlayCommandTest, ThreeLevelsFromAFreshFolderThenASecondRunGoesOnAtTheFourthWithTheSameLinesForTheSameSeed) {
    Testing::TempFolder scratch;
    std::vector<std::vector<std::string>> runs;
    // The two folders begin equally fresh and get the same seed, so their event lines must be
    // identical. Only folder "one" is used again for the run that continues.
    for (const char* folder : {"one", "two"}) {
        const CommandRun run = RunCommand(
            {"--data-dir", (scratch / folder).string(), "--seed", "5", "play", "--levels", "3"}, scratch / folder);
        ASSERT_EQ(run.status, 0) << run.err;
        runs.push_back(EventLines(run.out));
    }
    EXPECT_EQ(runs[0], runs[1]);
    const auto& lines = runs[0];
    ASSERT_FALSE(lines.empty());
    // The tutorial's level, its station and its shot through the bullet camera.
    EXPECT_EQ(lines.front(), "[  0.00 g   0.00 r] level 1: record 1 \"Level/Level 1\" on \"TerrainDatas/Terrain 1\", "
                             "2 stations, 15 bullets, started");
    EXPECT_TRUE(HasLine(lines, "] station 1 reached"));
    // 14 bullets left means that this is the first shot of a magazine of 15.
    EXPECT_GE(Count(lines, "] shot: Deer#1 heart, power 3, to the bullet camera, 14 bullets left"), 1);
    EXPECT_GE(Count(lines, "] bullet camera: "), 3);
    for (int level = 1; level <= 3; ++level) {
        // Exactly one win line for each level rules out both a missing level and one that was
        // played twice.
        EXPECT_EQ(Count(lines, "] level " + std::to_string(level) + " won at station "), 1) << level;
    }
    EXPECT_EQ(Count(lines, "] coins of the level: "), 3);
    EXPECT_TRUE(HasLine(lines, "] level 3: record 3 \"Level/Level 3\" on \"TerrainDatas/Terrain 1\", 4 stations, "
                               "15 bullets, started"));
    // Kills name their organ.
    EXPECT_GE(Count(lines, "] kill: "), 3);
    // The match stops before the first kill count, so the test does not depend on which organs the
    // autoplayer hit.
    EXPECT_TRUE(lines.back().starts_with("summary: levels won 3, lost 0; kills by organ: heart ")) << lines.back();

    // Neither --levels nor --script is given, and the level to play comes from the data folder
    // alone. The first run won levels 1 to 3, so this one has to open with level 4.
    const CommandRun next =
        RunCommand({"--data-dir", (scratch / "one").string(), "--seed", "5", "play"}, scratch / "next");
    ASSERT_EQ(next.status, 0) << next.err;
    const auto more = EventLines(next.out);
    ASSERT_FALSE(more.empty());
    EXPECT_EQ(more.front(), "[  0.00 g   0.00 r] level 4: record 4 \"Level/Level 4\" on \"TerrainDatas/Terrain 1\", "
                            "3 stations, 15 bullets, started");
}

TEST(PlayCommandTest, ASafariRecordPlaysFromTheJeepToItsWinAndLeavesTheLevelNumber) {
    Testing::TempFolder scratch;
    const fs::path data = scratch / "data";
    // No seed is passed here, so the checks below keep to the text of events and to lower limits
    // and leave the stamps alone.
    const CommandRun run = RunCommand({"--data-dir", data.string(), "play", "--safari", "1"}, scratch / "safari");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = EventLines(run.out);
    ASSERT_FALSE(lines.empty());
    // ends_with passes over the stamp and compares the full announcement, which names a safari
    // record where a numbered level shows its record number.
    EXPECT_TRUE(
        lines.front().ends_with("] level 1: safari record \"Safari_Level1\" "
                                "\"SafariLevel/SafariLevel_Safari_Level1\" on \"SafariTerrainDatas/SafariTerrain "
                                "Jungle\", 2 stations, 15 bullets, started"))
        << lines.front();
    EXPECT_TRUE(HasLine(lines, "] level 1 won at station 1")) << run.out;
    EXPECT_GE(Count(lines, "] kill: "), 1) << run.out;
    EXPECT_EQ(Count(lines, " lost at station "), 0) << run.out;
    // The numbered levels go on where they were: at level 1.
    const fs::path script = scratch / "script.txt";
    // The autoplayer is not needed for this check: a script with one release is enough to make the
    // command announce its level.
    Write(script, "0 up\n");
    // The run uses the same data folder as the safari, since the question is what that win left
    // saved there. Its output gets a stem of its own.
    const CommandRun after =
        RunCommand({"--data-dir", data.string(), "play", "--script", script.string()}, scratch / "after");
    ASSERT_EQ(after.status, 0) << after.err;
    const auto next = EventLines(after.out);
    ASSERT_FALSE(next.empty());
    // Had the safari win moved the saved number on, this line would announce level 2 instead of
    // level 1.
    EXPECT_TRUE(
        next.front().ends_with("] level 1: record 1 \"Level/Level 1\" on \"TerrainDatas/Terrain 1\", 2 stations, "
                               "15 bullets, started"))
        << next.front();
}

} // namespace
} // namespace Longshot::App
