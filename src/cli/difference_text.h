#pragma once

#include "image/image_comparison.h"

#include <QByteArray>
#include <QList>

/// The output of diff: one line per difference, its item, the value before and the value after
/// in English, separated by tabs, in UTF-8. A control character or backslash within a value is
/// written as "\xNN" or "\\", so that every difference stays one line of three columns.
QByteArray differenceText(const QList<ImageComparison::Difference> &differences);
