#pragma once

#include <QDialog>

class EmbeddedInfoModel;
class QLabel;
class QLineEdit;

/// The embedded information window `Form7`: the two lines of text the radio keeps (`Text1`,
/// `Text2`) and, under them, `LabelHint`, which says what of the last entry was left out.
class EmbeddedInfoWindow : public QDialog
{
    Q_OBJECT
public:
    explicit EmbeddedInfoWindow(EmbeddedInfoModel &model, QWidget *parent = nullptr);

    /// The language changed: the line of our own under the controls follows it.
    void showLanguage() { refresh(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void edited(int line, QLineEdit *box, const QString &text);
    void refresh();

    EmbeddedInfoModel &m_model;
    QLineEdit *m_line1 = nullptr;
    QLineEdit *m_line2 = nullptr;
    QLabel *m_hint = nullptr;
};
