/*
 * Checks a singleton lookup that keeps the first active component it finds and searches again once
 * that one is destroyed, or when the last search found none. The tests place components on objects
 * of the test runtime and step a frame after a destruction before reading again.
 */
#include "Game/Startup/Singleton.h"

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Support/RuntimeFixture.h"

namespace Kestrine::Helpers {
namespace {

struct Brain : Singleton<Brain> {};

class SingletonTest : public RuntimeFixture {};

TEST_F(SingletonTest, TheFirstInstanceFoundIsKeptUntilItIsDestroyed) {
    Engine::Object* first = Engine::Object::Create("First");
    Brain* kept = first->AddComponent<Brain>();
    Engine::Object* second = Engine::Object::Create("Second");
    Brain* other = second->AddComponent<Brain>();

    EXPECT_EQ(Brain::Instance(), kept);
    // Kept, not searched again: an object made inactive (which a search would pass over) stays.
    first->SetActive(false);
    EXPECT_EQ(Brain::Instance(), kept);

    Engine::Object::Destroy(first);
    // The kept instance is given up only after this frame, so the read that must find the other
    // one comes after it.
    Step();
    EXPECT_EQ(Brain::Instance(), other) << "the next read finds the one still there";
}

TEST_F(SingletonTest, WithoutAnInstanceNoneIsCreatedAndTheNextReadSearchesAgain) {
    EXPECT_EQ(Brain::Instance(), nullptr);
    EXPECT_EQ(Engine::Object::FindFirstObjectOfType<Brain>(true), nullptr) << "nothing was created";
    Engine::Object* inactive = Engine::Object::Create("Inactive");
    inactive->AddComponent<Brain>();
    // Made inactive before any read could find it; a read while it was active would have kept it.
    inactive->SetActive(false);
    EXPECT_EQ(Brain::Instance(), nullptr) << "only active objects count";
    Brain* late = Engine::Object::Create("Late")->AddComponent<Brain>();
    EXPECT_EQ(Brain::Instance(), late);
}

} // namespace
} // namespace Kestrine::Helpers
