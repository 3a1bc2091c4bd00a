/*
 * Adds a star choice in front of the rate button of the three-button prompt. Opening resets the
 * stars and the button, a tap goes through Toggle, and Toggle sets allowReview, which OnWantToRate
 * then reads to pick the answer. Toggle must therefore set allowReview before it calls
 * OnWantToRate.
 */
#include "Engagement/Arbel/Views/StarredRatingPrompt.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "Engagement/Arbel/Arbel.h"

namespace QuillmereGames::ArbelModule::Views {

namespace {

constexpr const char* NotListed = "Toggled StarRatingButton is not listed under starButtons.";

std::int32_t MinimumStars() {
    // Without a configuration the default of a fresh ArbelConfig applies.
    const auto config = Arbel::Config();
    return config != nullptr ? config->MinimumStarsRequired : ArbelConfig{}.MinimumStarsRequired;
}

} // namespace

Engagement::AuthoringIssues StarredRatingPrompt::Validate() const {
    Engagement::AuthoringIssues issues = SimpleRatingPrompt::Validate();
    if (!starButtons) {
        issues.push_back({Engagement::AuthoringIssue::Severity::Error, "starButtons cannot be null."});
    } else if (starButtons->size() != DefaultStarCount) {
        // Only a warning, since the loops here run over whatever number of stars is listed.
        issues.push_back({Engagement::AuthoringIssue::Severity::Warning,
                          "starButtons count is 5 by default, is there a missing reference?"});
    }
    return issues;
}

void StarredRatingPrompt::AskForRating(AnswerCallback callback) {
    SimpleRatingPrompt::AskForRating(std::move(callback));
    if (starButtons) {
        for (const auto& star : *starButtons) {
            if (StarRatingButton* button = star.Get()) {
                button->Filled(false);
            }
        }
    }
    // Clears the choice of an earlier opening. The rate button stays off until Toggle accepts a
    // listed star, so it cannot answer before a star is chosen.
    allowReview = false;
    if (Engine::Button* button = rateButton.Get()) {
        button->interactable = false;
    }
}

void StarredRatingPrompt::OnWantToRate() {
    if (allowReview) {
        SimpleRatingPrompt::OnWantToRate();
    } else {
        OnDontAskMeAgain();
    }
}

void StarredRatingPrompt::Toggle(StarRatingButton* button) {
    if (Answered()) {
        // The answer is given; taps during the closing animation change nothing.
        return;
    }
    std::size_t index = 0;
    bool listed = false;
    if (starButtons && button != nullptr) {
        for (std::size_t i = 0; i < starButtons->size(); ++i) {
            if ((*starButtons)[i].Get() == button) {
                index = i;
                listed = true;
                break;
            }
        }
    }
    // Also reached for a null button or a prompt without a list. Returning here leaves the stars
    // and allowReview as they were, and the loop below may rely on the list being there.
    if (!listed) {
        Arbel::Instance().Logger()->Fatal(NotListed, std::invalid_argument(NotListed));
        return;
    }
    if (Engine::Button* rate = rateButton.Get()) {
        rate->interactable = true;
    }
    // Compared as signed numbers, so a minimum of 0 or less lets every star pass. With a minimum
    // of 4, index 3 gives 4 >= 4 and allows the review, while index 2 gives 3 and does not.
    allowReview = static_cast<std::int64_t>(index) + 1 >= static_cast<std::int64_t>(MinimumStars());
    for (std::size_t i = 0; i < starButtons->size(); ++i) {
        if (StarRatingButton* star = (*starButtons)[i].Get()) {
            // Sets every star, not just the tapped one, so a lower second choice also empties the
            // stars above it: index 1 after index 2 leaves two filled.
            star->Filled(i <= index);
        }
    }
    if (allowReview) {
        OnWantToRate();
    }
}

std::size_t StarredRatingPrompt::FilledCount() const {
    std::size_t filled = 0;
    if (starButtons) {
        for (const auto& star : *starButtons) {
            const StarRatingButton* button = star.Get();
            filled += button != nullptr && button->Filled() ? 1 : 0;
        }
    }
    return filled;
}

} // namespace QuillmereGames::ArbelModule::Views
