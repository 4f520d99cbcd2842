#pragma once

#include <QDialog>

class QStyledItemDelegate;
class QTableView;
class TestFrequencyModel;

/// The test frequency window `Form4`: the table `mfgrid1` of sixteen receive and transmit
/// frequencies over the model, and the buttons OK (`Command1`) and Cancel (`Command2`). A click
/// on a frequency cell starts editing it at once; Enter ends an edit and moves down, Tab moves on
/// to the next cell that can be edited. Cancel and the close box only hide the window, so the
/// edits are there again at the next opening.
class TestFrequencyWindow : public QDialog
{
    Q_OBJECT
public:
    TestFrequencyWindow(TestFrequencyModel &model, QWidget *parent = nullptr);

    QTableView *table() const { return m_table; }

protected:
    void hideEvent(QHideEvent *event) override;

private:
    TestFrequencyModel &m_model;
    QStyledItemDelegate *m_delegate = nullptr;
    QTableView *m_table = nullptr;
};
