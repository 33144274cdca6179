/*
 * Saves a variable's present state on a list before each change and plays that list back in the
 * destructor.
 */
#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <vector>

namespace tv::test {

// Environment variables set or unset for one test and put back as they were after it.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        // Newest first: when a variable was changed twice, the entry with its state before the
        // test is put back last and stays.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            it->had ? void(qputenv(it->name, it->value)) : void(qunsetenv(it->name));
    }
    void set(const char* name, const QByteArray& value) {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char* name) {
        remember(name);
        qunsetenv(name);
    }

private:
    struct Saved {
        // Only the pointer is kept, so the name must live as long as this object, as a literal
        // does.
        const char* name;
        // Tells a variable set to nothing from one not set, as qgetenv returns an empty array for
        // both.
        bool had;
        QByteArray value;
    };
    void remember(const char* name) { saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)}); }
    std::vector<Saved> saved_;
};

} // namespace tv::test
