#pragma once

#include <QVariant>
#include <QVariantList>

#include <optional>

// The toolkit's text-to-boolean rule for stored flags: every text is true
// except the empty text, "0" and "false" in any letter case; an absent value
// is false.
bool textToBool(const QVariant &value);

// A stored value as a list of texts. Only a stored list converts: a plain
// text (which is also how a one-item list is stored), a number and an absent
// value all give an empty list.
QVariantList toTextList(const QVariant &value);

// A value in the form the INI file keeps: every list becomes a list of
// texts, so that it is written as its items joined by ", " (a one-item list
// as a plain text, an empty list as the invalid-value marker) and never as a
// binary blob. Script values are not taken here: the bridge turns them into
// plain variants first.
QVariant toStorable(const QVariant &value);

// A value as reading it back from the file gives it: a list of texts, a
// text, or invalid for an absent value or an empty list. Values that were
// just written are cached in the form they were set, so readers normalise.
QVariant asReadBack(const QVariant &value);

// Whether the value is the null a script passes (as a plain variant).
bool isNullValue(const QVariant &value);

// A stored value as a whole number: decimal text (blanks around it allowed)
// or a number without fraction. Empty when absent, not a whole number, or
// beyond 64 bits; never wrapped into range.
std::optional<qint64> toInteger(const QVariant &value);
