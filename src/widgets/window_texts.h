#pragma once

#include "lang/captions.h"

#include <QList>

class QWidget;

/// Writes `captions` into `window` and its controls, found by objectName. A list item is replaced
/// in place, so the list keeps its length and selection; captions whose control or item does not
/// exist are skipped.
void applyCaptions(QWidget *window, const QList<Caption> &captions);

/// Converts the user-visible texts of every control of `window` to Traditional Chinese, in the
/// window's own control order: captions of labels, buttons, check boxes, option buttons, frames
/// and menu items, every item of drop-down lists, the heading row of grids and the tooltip of tool
/// bars. The window title, button tooltips, text boxes and grid cells below the heading are not
/// touched.
void ConvertFormToTraditional(QWidget *window);
