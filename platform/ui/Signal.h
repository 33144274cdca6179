#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace tv::ui {

// A list of observers; the Qt skin listens to model changes through it. Handlers of the program
// itself are the single std::function events of each control (OnChange, OnClick, ...).
template <typename... Args> class Signal {
public:
    using Slot = std::function<void(Args...)>;
    int connect(Slot slot) {
        slots_.emplace_back(++lastId_, std::move(slot));
        return lastId_;
    }
    void disconnect(int id) {
        std::erase_if(slots_, [id](const auto& s) { return s.first == id; });
    }
    void emit(Args... args) const {
        auto copy = slots_; // an observer may disconnect while being called
        for (auto& s : copy)
            s.second(args...);
    }

private:
    std::vector<std::pair<int, Slot>> slots_;
    int lastId_ = 0;
};

} // namespace tv::ui
