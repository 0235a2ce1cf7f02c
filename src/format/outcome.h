#pragma once

#include <optional>
#include <string>
#include <utility>

// What an operation of the Qt-free code that can fail gives back: its value, or the reason it
// could not be had, as UTF-8 text ("pl.dict: not a morphology automaton"); paths inside a
// reason are in the system's encoding of file names, as the operation was given them. The Qt
// code turns a reason into a QString once, where it takes the outcome (dict/result.h's
// resultOf); nothing throws across layers.
template <typename T> class [[nodiscard]] Outcome {
public:
    Outcome(T value) : m_value(std::move(value)) {}
    static Outcome failure(std::string error)
    {
        Outcome outcome;
        outcome.m_error = std::move(error);
        return outcome;
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return std::move(*m_value); }
    // The value, or `fallback` for a caller that has no use for the reason.
    T valueOr(T fallback) && { return ok() ? std::move(*m_value) : std::move(fallback); }
    const T &operator*() const & { return *m_value; }
    const T *operator->() const { return &*m_value; }
    // Empty when the operation succeeded.
    const std::string &error() const { return m_error; }

private:
    Outcome() = default;
    std::optional<T> m_value;
    std::string m_error;
};

// The outcome of an operation that gives nothing back but may fail.
template <> class [[nodiscard]] Outcome<void> {
public:
    static Outcome success() { return Outcome(); }
    static Outcome failure(std::string error)
    {
        Outcome outcome;
        outcome.m_failed = true;
        outcome.m_error = std::move(error);
        return outcome;
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const std::string &error() const { return m_error; }

private:
    Outcome() = default;
    bool m_failed = false;
    std::string m_error;
};
