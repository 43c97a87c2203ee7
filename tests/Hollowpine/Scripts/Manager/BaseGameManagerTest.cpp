/*
 * Drives a small game manager through level start, completion and failure, and checks the stored
 * level, panels, level bar, hint, timer and log. The level is kept in the preferences under
 * "level", so the fixture gives each test a fresh data folder. Build creates the scene in a batch
 * and then runs one frame, in which the manager is late-initialised and starts the saved level; a
 * test that wants a certain stored level has to set it before Build. There the timer reads the
 * fixture's now, which tests advance by hand.
 */
#include "Hollowpine/Scripts/Manager/BaseGameManager.h"

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Platform/TempFolder.h"
#include "Hollowpine/Scripts/Interfaces/ILevelBar.h"
#include "Hollowpine/Scripts/Manager/BaseGameManagerOf.h"
#include "Hollowpine/Scripts/Manager/BaseUIManagerOf.h"
#include "Hollowpine/Scripts/UI/Game/Hint.h"

namespace {

using Engine::Core::Object;
using Engine::Platform::LogLevel;
using Hollowpine::Scripts::Manager::BaseGameManager;
using Hollowpine::Scripts::Manager::BaseGameManagerOf;
using Hollowpine::Scripts::Manager::BaseUIManagerOf;
using Hollowpine::Scripts::UI::UIObject;
using Hollowpine::Scripts::UI::Game::Hint;

// Starts the saved level as soon as it is late-initialised, and counts its calls so that tests can
// pin down their number and order.
class TestGameManager : public BaseGameManagerOf<TestGameManager> {
public:
    int initializeCalls = 0;
    int lateInitializeCalls = 0;
    int levelStarts = 0;
    void OnInitialize() override { ++initializeCalls; }
    void OnLateInitialize() override {
        ++lateInitializeCalls;
        StartLevel(SavedLevel());
    }
    void OnLevelStart() override {
        ++levelStarts;
        // Passes the event on, so that counting does not replace what the base does at a level
        // start.
        BaseGameManager::OnLevelStart();
    }
};

// Never placed in a scene. Its Instance must stay null while a manager of another type is
// registered, which shows that instances are kept by type.
class OtherGameManager : public BaseGameManagerOf<OtherGameManager> {
public:
    void OnInitialize() override {}
    void OnLateInitialize() override {}
};

class TestUIManager : public BaseUIManagerOf<TestUIManager> {};

// The UI manager's field also accepts a plain UIObject, so ILevelBar is what makes this one usable
// as a bar. It stores the level as given, and a test therefore sees exactly the number that was
// passed to it.
class TestLevelBar : public UIObject, public Hollowpine::Scripts::Interfaces::ILevelBar {
public:
    int Level() const override { return _level; }
    void SetLevel(const int level) override { _level = level; }
    int _level = 0;
};

// A scene with the UI manager, its panels, a hint and a level bar, and a game manager that
// starts the saved level at its start, all in a fresh data folder.
class BaseGameManagerTest : public ::testing::Test {
protected:
    // Redirects the preferences before a test reads or writes them, so no stored level carries
    // over from one test to the next.
    void SetUp() override { Engine::Platform::DataFolder::SetOverride(_folder.Path()); }
    void TearDown() override { Engine::Platform::DataFolder::SetOverride({}); }

    Object& Make(const char* name, const bool active = true) {
        Object& object = Scene().CreateObject(name);
        object.SetActive(active);
        return object;
    }
    Engine::Core::Scene& Scene() { return _runtime.ActiveScene(); }
    static Engine::Platform::Preferences& Preferences() {
        return Engine::Platform::Preferences::Instance();
    }

    // Builds the scene; the first frame runs the manager's start (and so the level start).
    TestGameManager& Build(const bool isDebug = false, const int debugLevel = 1,
                           const bool showOnlyFirstLevel = true) {
        {
            Engine::Core::Scene::Batch batch(Scene());
            // The panels begin the opposite way round from what a level start should leave: the
            // game panel hidden, both result panels visible. A start that switched nothing would
            // be noticed.
            game = &Make("GamePanel", false).AttachComponent<UIObject>();
            completed = &Make("CompletedPanel").AttachComponent<UIObject>();
            failed = &Make("FailedPanel").AttachComponent<UIObject>();
            // Hidden at first, so a visible hint after Build can only have been shown by the level
            // start.
            hint = &Make("Hint", false).AttachComponent<Hint>();
            hint->showOnlyFirstLevel = showOnlyFirstLevel;
            bar = &Make("LevelBar").AttachComponent<TestLevelBar>();
            ui = &Make("UI").AttachComponent<TestUIManager>();
            ui->gamePanel = game;
            ui->levelCompletedPanel = completed;
            ui->levelFailedPanel = failed;
            ui->gameHint = hint;
            ui->levelBar = bar;
            manager = &Make("GameManager").AttachComponent<TestGameManager>();
            manager->isDebug = isDebug;
            manager->debugLevel = debugLevel;
            // Has to be in place before the frame below, which starts the level and with it the
            // timer. The lambda reads now whenever it is called, so adding to now moves the clock
            // on.
            manager->SetTimerClock([this] { return now; });
        }
        // Stands outside the batch block, because the components are created when the batch closes
        // and the manager's start can run only after that.
        _runtime.Frame(1.0f / 60.0f);
        return *manager;
    }

    // In seconds. Starting away from 0 exposes a timer that reports the clock's reading instead of
    // the time elapsed.
    double now = 1000.0;
    UIObject* game = nullptr;
    UIObject* completed = nullptr;
    UIObject* failed = nullptr;
    Hint* hint = nullptr;
    TestLevelBar* bar = nullptr;
    TestUIManager* ui = nullptr;
    TestGameManager* manager = nullptr;

    // Declared before the runtime and so destroyed after it.
    Engine::Platform::TempFolder _folder;
    Engine::Core::Runtime _runtime;
};

TEST_F(BaseGameManagerTest, CreationRegistersAndInitialisesThenStartLateInitialises) {
    {
        Engine::Core::Scene::Batch batch(Scene());
        manager = &Make("GameManager").AttachComponent<TestGameManager>();
        // While the batch is open the manager exists but has not been initialised.
        EXPECT_EQ(manager->initializeCalls, 0);
    }
    // One object is registered twice, under the base type and under its own.
    EXPECT_EQ(BaseGameManager::Instance(), manager);
    EXPECT_EQ(TestGameManager::Instance(), manager);
    EXPECT_EQ(OtherGameManager::Instance(), nullptr);
    EXPECT_EQ(manager->initializeCalls, 1);
    EXPECT_EQ(manager->lateInitializeCalls, 0);
    _runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(manager->lateInitializeCalls, 1);
    EXPECT_EQ(manager->levelStarts, 1);

    Scene().Destroy(manager->GetObject());
    // The destruction takes effect during this frame, and both registrations go with it.
    _runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(BaseGameManager::Instance(), nullptr);
    EXPECT_EQ(TestGameManager::Instance(), nullptr);
}

TEST_F(BaseGameManagerTest, DefaultsAndSavedLevelReadsUnclamped) {
    // Created without a scene, so nothing has started a level and the plain defaults show.
    const TestGameManager fresh;
    EXPECT_FALSE(fresh.isDebug);
    EXPECT_EQ(fresh.debugLevel, 1);
    EXPECT_EQ(fresh.CurrentLevel(), 1);

    EXPECT_EQ(BaseGameManager::SavedLevel(), 1);  // nothing stored
    // Reading returns what was stored, even 0 or -3; raising such a level to 1 is left to the
    // level start.
    for (const int stored : {0, -3, 7}) {
        BaseGameManager::SetSavedLevel(stored);
        EXPECT_EQ(BaseGameManager::SavedLevel(), stored);
        // The fallback of 99 differs from the stored values, so a match proves that the number
        // really lies under this key.
        EXPECT_EQ(Preferences().GetInt("level", 99), stored);
    }
}

TEST_F(BaseGameManagerTest, LevelsBelowOneStartLevelOneOnTheBar) {
    Build();
    for (const int level : {0, -3}) {
        // Build has already set the bar to 1, so without this reset a bar that was never updated
        // would pass.
        bar->_level = 99;
        manager->StartLevel(level);
        EXPECT_EQ(manager->CurrentLevel(), 1) << level;
        EXPECT_EQ(bar->Level(), 1) << level;
    }
    manager->StartLevel(6);
    EXPECT_EQ(bar->Level(), 6);
}

TEST_F(BaseGameManagerTest, StoredZeroStartsLevelOne) {
    BaseGameManager::SetSavedLevel(0);
    Build();
    EXPECT_EQ(manager->CurrentLevel(), 1);
    // Only the level in play was raised to 1; starting does not write the correction back.
    EXPECT_EQ(BaseGameManager::SavedLevel(), 0);
}

TEST_F(BaseGameManagerTest, TheLastLevelThereIsStaysTheNextOneOnCompletion) {
    BaseGameManager::SetSavedLevel(2147483647);
    Build();
    EXPECT_EQ(manager->CurrentLevel(), 2147483647);
    // This is the largest value a 32-bit int holds, and adding 1 would overflow. Completion must
    // keep the number instead of wrapping to a negative level.
    manager->OnLevelCompleted();
    EXPECT_EQ(BaseGameManager::SavedLevel(), 2147483647);
}

// What a hand-edited or foreign preferences file may hold under "level": each plays a level
// with one warning that says so, and a whole float keeps its level.
TEST_F(BaseGameManagerTest, StoredValuesThatAreNoLevelNumberWarnOnce) {
    struct Case {
        const char* stored;
        int plays;
        const char* warning;  // empty: none
    };
    // The last value is 2 to the power of 32, plus 1. Cut down to 32 bits it would also read as 1,
    // so there the level proves little and the warning decides.
    const Case cases[] = {
        {"7", 7, ""},
        {"3.0", 3, "Stored level is the float 3; playing level 3"},
        {"3.5", 1, "Stored level is the float 3.5, not a level number; playing level 1"},
        {"1e30", 1, "not a level number"},
        {"\"x\"", 1, "Stored level is the text \"x\", not a number; playing level 1"},
        {"-5", 1, "Stored level -5 is below 1; playing level 1"},
        {"0", 1, "Stored level 0 is below 1"},
        {"4294967297", 1, "\"level\" not an integer"},  // beyond an int: the store names it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const Engine::Platform::TempFolder folder;
        // Written before the override points at this folder, so the file is there when the
        // preferences are read from it.
        ASSERT_TRUE(Engine::Platform::Files::WriteAtomic(
            folder.Path() / "preferences.json", std::string("{\"level\": ") + c.stored + "}"));
        // A new capture for each case keeps the counts below from including earlier warnings.
        Engine::Platform::LogCapture log;
        Engine::Platform::DataFolder::SetOverride(folder.Path());
        // There is no UI manager in this scene, and the exact line counts below also require that
        // its absence adds no message.
        auto& started = Make("GameManager").AttachComponent<TestGameManager>();
        _runtime.Frame(1.0f / 60.0f);
        EXPECT_EQ(started.CurrentLevel(), c.plays);
        // Removed, with a frame to carry it out, so the next case starts without a registered
        // manager.
        Scene().Destroy(started.GetObject());
        _runtime.Frame(1.0f / 60.0f);
        if (*c.warning) {
            EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1u);
            // The total catches a second warning in other words, which the count by text would
            // miss.
            EXPECT_EQ(log.Lines().size(), 1u);
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST_F(BaseGameManagerTest, StartShowsTheGamePanelOnly) {
    BaseGameManager::SetSavedLevel(2);
    Build();
    EXPECT_EQ(manager->CurrentLevel(), 2);
    EXPECT_EQ(bar->Level(), 2);
    EXPECT_TRUE(game->GetObject().ActiveSelf());
    EXPECT_FALSE(completed->GetObject().ActiveSelf());
    EXPECT_FALSE(failed->GetObject().ActiveSelf());
}

TEST_F(BaseGameManagerTest, CompletingLevelThreeStoresFour) {
    BaseGameManager::SetSavedLevel(3);
    Build();
    manager->OnLevelCompleted();
    EXPECT_EQ(BaseGameManager::SavedLevel(), 4);
    EXPECT_FALSE(game->GetObject().ActiveSelf());
    EXPECT_TRUE(completed->GetObject().ActiveSelf());
    EXPECT_FALSE(failed->GetObject().ActiveSelf());
}

TEST_F(BaseGameManagerTest, FailingLevelThreeStoresNothing) {
    BaseGameManager::SetSavedLevel(3);
    Build();
    manager->OnLevelFailed();
    // Failure leaves the store alone, so the same level comes up again at the next start.
    EXPECT_EQ(BaseGameManager::SavedLevel(), 3);
    EXPECT_FALSE(game->GetObject().ActiveSelf());
    EXPECT_FALSE(completed->GetObject().ActiveSelf());
    EXPECT_TRUE(failed->GetObject().ActiveSelf());
}

TEST_F(BaseGameManagerTest, DebugPlaysTheDebugLevelAndLeavesTheStoredLevel) {
    Build(true, 4);
    // Asking for 9 shows that the debug level replaces an explicit request as well as the saved
    // level.
    manager->StartLevel(9);
    EXPECT_EQ(manager->CurrentLevel(), 4);
    manager->OnLevelCompleted();
    // Checked by key, because SavedLevel returns 1 both when nothing is stored and when a 1 is.
    EXPECT_FALSE(Preferences().HasKey("level"));
    EXPECT_EQ(BaseGameManager::SavedLevel(), 1);
}

TEST_F(BaseGameManagerTest, LevelLinesCountWholeSecondsOfTheTimer) {
    Build();
    Engine::Platform::LogCapture log;
    now += 125.5;  // two minutes and five and a half seconds
    manager->OnLevelCompleted();
    // Fractions are cut off, not rounded: 125.5 gives 125, and the 59.99 further down gives 59.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Level completed! (125 seconds)"));
    EXPECT_FALSE(manager->GameTimer().IsRunning());
    now += 30.0;  // a stopped timer stays stopped
    EXPECT_DOUBLE_EQ(manager->GameTimer().ElapsedSeconds(), 125.5);

    manager->StartLevel(1);  // a fresh timer
    // If the earlier timer had run on, its 125.5 seconds would be added and the line could not say
    // 59.
    now += 59.99;
    manager->OnLevelFailed();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Level failed! (59 seconds)"));
}

TEST_F(BaseGameManagerTest, HintShownOnlyAtTheFirstLevelWhenAsked) {
    Build();  // level 1, showOnlyFirstLevel
    // Build made the hint inactive, so the start of level 1 has switched it on.
    EXPECT_TRUE(hint->GetObject().ActiveSelf());

    hint->GetObject().SetActive(false);
    manager->StartLevel(2);
    // Level 2 leaves a hidden hint hidden, and the next lines show that it leaves a visible one
    // visible. The level start only ever switches the hint on here, never off.
    EXPECT_FALSE(hint->GetObject().ActiveSelf());

    hint->GetObject().SetActive(true);  // the scene's visibility is kept at other levels
    manager->StartLevel(2);
    EXPECT_TRUE(hint->GetObject().ActiveSelf());
}

TEST_F(BaseGameManagerTest, HintNeverShownByCodeWithoutTheSwitch) {
    Build(false, 1, false);
    // Level 1 alone is not enough: with showOnlyFirstLevel off, the hint stays as the scene set
    // it.
    EXPECT_FALSE(hint->GetObject().ActiveSelf());
}

TEST_F(BaseGameManagerTest, EmptyAndPlainFieldsAreSkipped) {
    {
        Engine::Core::Scene::Batch batch(Scene());
        ui = &Make("UI").AttachComponent<TestUIManager>();
        ui->levelBar = &Make("PlainBar").AttachComponent<UIObject>();  // no ILevelBar
        game = &Make("GamePanel", false).AttachComponent<UIObject>();
        ui->gamePanel = game;
        manager = &Make("GameManager").AttachComponent<TestGameManager>();
    }
    // Done before the first frame, so the very first level start already meets a panel that is
    // gone.
    Scene().Destroy(game->GetObject());  // destroyed counts as empty
    _runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(manager->levelStarts, 1);
    // Takes the manager through start, completion and failure with no usable panel, hint or bar;
    // getting to the end is the main point.
    manager->StartLevel(5);
    manager->OnLevelCompleted();
    manager->OnLevelFailed();
    // Completion moves the stored level on, while the level in play stays the same until the next
    // start.
    EXPECT_EQ(manager->CurrentLevel(), 5);
}

}  // namespace
