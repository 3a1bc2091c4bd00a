#pragma once
// A stand-in for an object with a lifetime token of its own, as engine objects have.

#include <memory>

namespace LongshotTests {

class TestLifetime {
public:
    struct Token {
        std::weak_ptr<bool> alive;
        bool IsAlive() const {
            auto flag = alive.lock();
            return flag && *flag;
        }
    };

    Token GetLifetime() const { return Token{alive_}; }
    void End() { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace LongshotTests
