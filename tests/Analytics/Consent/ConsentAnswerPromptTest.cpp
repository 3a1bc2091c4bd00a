// The stand-in consent prompt: its template, the answer it records and its dismissal.

#include "Analytics/Consent/ConsentAnswerPrompt.h"

#include "Analytics/Consent/ConsentTestSupport.h"
#include "Engine/Prototypes/Prototypes.h"

namespace ConsentTesting {
namespace {

class ConsentAnswerPromptTest : public ConsentFixture {
protected:
    void SetUp() override {
        ConsentFixture::SetUp();
        root = Engine::Prototypes::Instantiate(ConsentAnswerPrompt::PrototypePath);
        ASSERT_NE(root, nullptr);
        prompt = root->GetComponent<ConsentAnswerPrompt>();
        ASSERT_NE(prompt, nullptr);
        prompt->OnPromptDismissed = [this] { ++dismissals; };
    }

    // Looks the button up by its path in the template, independently of the prompt's accessors, so
    // the two can be compared. Null means a missing child or component.
    Engine::Button* Button(std::string_view name) const {
        Engine::Object* object = root->FindChild("Root/" + std::string(name));
        return object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
    }

    Engine::Object* root = nullptr;
    ConsentAnswerPrompt* prompt = nullptr;
    int dismissals = 0;
};

TEST_F(ConsentAnswerPromptTest, ItIsHiddenUntilTheModuleInitializesIt) {
    ASSERT_NE(Button("Accept"), nullptr);
    ASSERT_NE(Button("Decline"), nullptr);
    EXPECT_FALSE(Button("Accept")->Click()) << "a hidden prompt takes no taps";
    EXPECT_EQ(DataUsageConsentManager::UserConsent(), UserResponse::Unknown);

    prompt->Initialize();
    ASSERT_NE(prompt->View(), nullptr);
    EXPECT_TRUE(prompt->View()->IsOpen());
    EXPECT_EQ(prompt->View()->questionText->text, ConsentAnswerPrompt::Question);
    EXPECT_EQ(prompt->AcceptButton(), Button("Accept"));
    EXPECT_EQ(prompt->DeclineButton(), Button("Decline"));
}

TEST_F(ConsentAnswerPromptTest, TheFirstTapRecordsTheAnswerAndDismissesOnce) {
    prompt->Initialize();
    ASSERT_TRUE(prompt->DeclineButton()->Click());
    EXPECT_TRUE(prompt->Answered());
    EXPECT_EQ(DataUsageConsentManager::UserConsent(), UserResponse::No);
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(prompt->View()->IsOpen());

    // The first tap closed the view, so the other button refuses this one: the stored No and the
    // single dismissal both stand.
    EXPECT_FALSE(prompt->AcceptButton()->Click());
    EXPECT_EQ(DataUsageConsentManager::UserConsent(), UserResponse::No);
    EXPECT_EQ(dismissals, 1);
}

} // namespace
} // namespace ConsentTesting
