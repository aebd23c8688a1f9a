// What a user does in the input views, shared by the window's and the views'
// fixtures: both drive the same views.
#pragma once

#include <memory>

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTableWidget>
#include <QTreeWidget>

#include "app/window/loadsview.h"
#include "app/window/views.h"
#include "controls/calculatorcombo.h"

// Types a load into the input panel and sets it.
inline void TypeLoad(const beam::TViews& v, int kind, const char* value, const char* begin, const char* end,
                     const char* valueK)
{
    v.Loads->rbNagr[kind]->click();
    v.Loads->calccmbValueN->setText(value);
    v.Loads->calccmbValueK->setText(valueK);
    v.Loads->calccmbBegin->setText(begin);
    v.Loads->calccmbEnd->setText(end);
    v.Loads->btSetValue->click();
}

// The first three columns of a row of the load table.
inline QStringList LoadTableRow(const beam::TViews& v, int i)
{
    const QTreeWidgetItem* item = v.Loads->lvFMQ->topLevelItem(i);
    return {item->text(0), item->text(1), item->text(2)};
}

// Commits a value through the options grid's own editor, as leaving the cell does.
inline void CommitInGrid(QTableWidget* grid, int row, const QString& value)
{
    const QModelIndex index = grid->model()->index(row - 1, 1);
    QAbstractItemDelegate* delegate = grid->itemDelegateForColumn(1);
    std::unique_ptr<QWidget> editor(delegate->createEditor(grid->viewport(), QStyleOptionViewItem(), index));
    if (auto* cb = qobject_cast<QComboBox*>(editor.get())) {
        cb->setCurrentIndex(cb->findText(value));
    } else {
        qobject_cast<QLineEdit*>(editor.get())->setText(value);
    }
    delegate->setModelData(editor.get(), grid->model(), index);
}
