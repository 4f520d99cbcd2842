#pragma once

#include <QObject>
#include <QString>
#include <array>

/// The picture buttons `Command1(0)`..`Command1(5)` of the main window: their back colours and
/// tooltips. The last button passed over by the mouse stays highlighted until another is.
class CommandButtons : public QObject
{
    Q_OBJECT
public:
    static constexpr int Count = 6;
    static constexpr int New = 0, Open = 1, Save = 2, Read = 3, Write = 4, Lock = 5;
    static constexpr unsigned NormalRgb = 0xE0E0E0;
    static constexpr unsigned HighlightRgb = 0xC0C0FF;

    explicit CommandButtons(QObject *parent = nullptr);

    unsigned backColor(int button) const;

    /// Gives buttons first..last the normal back colour, touching only those that differ.
    void SetCommandBackcolor(int first, int last);

    /// The mouse moves over `button`: normal colour for 0..4, then the highlight for `button`.
    void mouseOver(int button);

    /// Tooltip of `button` in `languageMode`; empty for the lock button.
    static QString tooltip(int button, int languageMode);

signals:
    void backColorChanged(int button, unsigned rgb);

private:
    void setBackColor(int button, unsigned rgb);

    std::array<unsigned, Count> m_colors;
};
