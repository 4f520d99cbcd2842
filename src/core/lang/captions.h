#pragma once

#include <QList>
#include <QString>
#include <array>

/// The texts a language gives the choice lists of the channel table: the no-tone entry of the
/// tone list and the two entries of each coded column 5..8.
struct ChoiceLists
{
    QString offText;
    std::array<std::array<QString, 2>, 4> entries; // [column - 5][position]

    const QString &entry(int column, int position) const { return entries[column - 5][position]; }
};

/// One text that the language switch writes into a window.
struct Caption
{
    enum Kind {
        WindowTitle, ///< the window's title (`control` is empty)
        Text,        ///< caption of a menu item, label, frame, button or check box
        Item,        ///< list item `index` of a drop-down list
        Heading,     ///< heading cell (row 0, column `index`) of a grid
    };
    Kind kind;
    QString control; ///< objectName of the control
    int index;
    QString text;
};

/// The texts of the main window `Form1` for `languageMode` 0 (Simplified) or 1 (English), in the
/// order they are written. Other modes have no table and give an empty list.
QList<Caption> form1Captions(int languageMode);

/// The entries of the tone list's no-tone item and the choice lists of columns 5..8 for
/// `languageMode`; Traditional Chinese converts the Simplified texts.
ChoiceLists choiceLists(int languageMode);
