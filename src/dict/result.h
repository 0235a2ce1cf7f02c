#pragma once

#include "format/outcome.h"

#include <QString>

#include <optional>
#include <utility>

// What a core operation gives back: its value, or the text of what went wrong. Every
// failure the core reports travels this way (or in a result struct of the same shape,
// such as LoadResult); nothing throws across layers. The Qt-free code's Outcome
// (format/outcome.h) becomes one through resultOf.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    static Result failure(QString error)
    {
        Result result;
        result.m_error = std::move(error);
        return result;
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return *m_value; }
    T &&value() && { return std::move(*m_value); }
    const T &operator*() const & { return *m_value; }
    const T *operator->() const { return &*m_value; }
    // Empty when the operation succeeded.
    const QString &error() const { return m_error; }

private:
    Result() = default;
    std::optional<T> m_value;
    QString m_error;
};

// The result of an operation that gives nothing back but may fail.
template <> class [[nodiscard]] Result<void> {
public:
    static Result success() { return Result(); }
    static Result failure(QString error)
    {
        Result result;
        result.m_failed = true;
        result.m_error = std::move(error);
        return result;
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString &error() const { return m_error; }

private:
    Result() = default;
    bool m_failed = false;
    QString m_error;
};
using Status = Result<void>;

// How a reason of the Qt-free code becomes text: as UTF-8 (QString::fromStdString) unless
// told otherwise, e.g. QFile::decodeName for a reason that is mostly a path.
using ReasonText = QString (*)(const std::string &reason);
inline QString utf8Reason(const std::string &reason)
{
    return QString::fromStdString(reason);
}

// The Qt form of an Outcome: the same value, or its reason as a QString.
template <typename T> Result<T> resultOf(Outcome<T> &&outcome, ReasonText text = utf8Reason)
{
    if (!outcome)
        return Result<T>::failure(text(outcome.error()));
    return std::move(outcome).value();
}
// The value of an Outcome, or `fallback` with its reason put in `*error` (when not null),
// for callers that take a Qt error out-parameter.
template <typename T> T valueOrQtError(Outcome<T> &&outcome, QString *error, T fallback = T())
{
    if (!outcome && error)
        *error = utf8Reason(outcome.error());
    return std::move(outcome).valueOr(std::move(fallback));
}
inline Status resultOf(const Outcome<void> &outcome, ReasonText text = utf8Reason)
{
    return outcome ? Status::success() : Status::failure(text(outcome.error()));
}
