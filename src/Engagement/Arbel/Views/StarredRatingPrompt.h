#pragma once
// The rating prompt with stars (five in the shipped template). It opens with no star filled and
// the rate button switched off; a tap on star i (from 0) fills stars 0..i, switches the rate
// button on and allows the review when i + 1 reaches the configured MinimumStarsRequired, in which
// case the prompt closes with WillRate at once. The rate button then answers WillRate when the
// review is allowed and DontAskMeAgain when it is not, so a rating below the minimum ends the
// asking for good without reaching the store. Main thread only.

#include <cstddef>
#include <optional>
#include <vector>

#include "Engagement/Arbel/Views/SimpleRatingPrompt.h"
#include "Engagement/Arbel/Views/StarRatingButton.h"

namespace QuillmereGames::ArbelModule::Views {

class StarredRatingPrompt final : public SimpleRatingPrompt {
public:
    /// The star count of the shipped template.
    static constexpr std::size_t DefaultStarCount = 5;

    /// In order, lowest first; none while the template has no list.
    std::optional<std::vector<Engine::Handle<StarRatingButton>>> starButtons;
    bool allowReview = false;

    /// Adds a missing star list and an unusual star count to the base's findings.
    Engagement::AuthoringIssues Validate() const override;
    void AskForRating(AnswerCallback callback) override;
    void OnWantToRate() override;

    /// A tap on `button` (see the header comment); a star not in starButtons changes nothing.
    void Toggle(StarRatingButton* button);

    /// Stars that show their fill.
    std::size_t FilledCount() const;
};

} // namespace QuillmereGames::ArbelModule::Views
