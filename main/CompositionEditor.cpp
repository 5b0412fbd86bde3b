// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/CompositionEditor.h"

#include "driver/Composition.h"
#include "main/MainWindowParts.h"
#include "platform/QtWindows.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

using keld::FixedItem;
using keld::FlatButton;
using keld::Place;

namespace {

//! The control that Tab (forward) or Shift+Tab reaches from widget, passing over its children.
QWidget* TabNeighbour(QWidget* widget, bool forward) {
    QWidget* window = widget->window();
    auto step = [forward](QWidget* w) {
        return forward ? w->nextInFocusChain() : w->previousInFocusChain();
    };
    for (QWidget* w = step(widget); w != widget; w = step(w)) {
        if (widget->isAncestorOf(w) || w->window() != window)
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(window) &&
            w->isEnabled())
            return w;
    }
    return nullptr;
}

} // namespace

// ---- the amount cell editor ---------------------------------------------------------------

//! Editor of the amount cells: a frameless line edit whose keys pass the key filter first and
//! whose text reaches the cell as it is typed (the driver reads what is on screen).
//! setModelData is called when the user leaves the cell; it starts the commit check.
class RCompositionEditor::AmountDelegate : public QStyledItemDelegate {
public:
    AmountDelegate(RCompositionEditor& form, QObject* parent)
        : QStyledItemDelegate(parent)
        , Form(form) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        const int row = index.row();
        RCompositionEditor& form = Form;
        connect(editor, &QLineEdit::textEdited, editor,
                [&form, row](const QString& text) { form.AmountTextEdited(row, text); });
        Form.AmountEditor = editor;
        if (row == Form.RefusedRow)
            Form.MarkEditor(editor, true);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        keld::SetFieldText(static_cast<QLineEdit*>(editor), index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex& index) const override {
        Form.AmountEditFinished(index.row(), true);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            Form.FilterAmountKey(static_cast<QKeyEvent*>(event)))
            return true;
        if (event->type() == QEvent::FocusOut) {
            // A message box, another window or a popup taking the focus does not leave the
            // cell: the editor stays open and nothing is committed.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    RCompositionEditor& Form;
};

// ---- construction -------------------------------------------------------------------------

RCompositionEditor::RCompositionEditor(QWidget* client, char decimalSeparator)
    : DecimalSeparator(decimalSeparator) {
    ValueListEditor1 = Place(new QTableWidget(keld::SpeciesCount + 1, 2, client),
                             "ValueListEditor1", 8, 56, 234, 265);
    // A child of its table: it lives as long as the cells whose keys it filters.
    setParent(ValueListEditor1);
    QTableWidget* editor = ValueListEditor1;
    editor->setFont(keld::NumberFont());
    editor->horizontalHeader()->hide();
    editor->verticalHeader()->hide();
    editor->verticalHeader()->setMinimumSectionSize(keld::TableRowHeight);
    editor->verticalHeader()->setDefaultSectionSize(keld::TableRowHeight);
    editor->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    editor->setColumnWidth(0, 150);
    editor->setColumnWidth(1, 78);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    editor->setSelectionMode(QAbstractItemView::SingleSelection);
    editor->setWordWrap(false);
    editor->setEditTriggers(QAbstractItemView::AllEditTriggers);
    editor->setItemDelegateForColumn(1, new AmountDelegate(*this, editor));

    const QBrush fixed = client->palette().button();
    editor->setItem(0, 0, FixedItem(fixed));
    editor->setItem(0, 1, FixedItem(fixed));
    editor->item(0, 0)->setText(tr("化学種（分子量）"));
    editor->item(0, 1)->setText(tr("mol Vol."));
    for (int row = 1; row <= keld::SpeciesCount; ++row) {
        editor->setItem(row, 0, FixedItem(fixed));
        auto* value = new QTableWidgetItem;
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        editor->setItem(row, 1, value);
    }

    // The amount column holds the only cell that can be current: a click on a key or a title
    // moves to the amount of that row (or stays on the row it was on).
    connect(editor, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int previousRow, int) {
                if (row < 0 || (column == 1 && row > 0))
                    return;
                const int target = row > 0 ? row : (previousRow > 0 ? previousRow : 1);
                ValueListEditor1->setCurrentCell(target, 1);
            });
    // The editor is always shown: clicking the current cell, or coming back to the editor with
    // the keyboard, opens it again.
    connect(editor, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        if (index.column() == 1 && index.row() > 0)
            OpenAmountEditor();
    });
    editor->installEventFilter(this);

    SpeedButton2 = FlatButton(client, "SpeedButton2", tr("&Clear"), 8, 327, 57, 25);
    SpeedButton1 = FlatButton(client, "SpeedButton1", tr("総量調整(&A)"), 88, 327, 66, 25);
    Panel1 = Place(new QLabel(client), "Panel1", 160, 327, 82, 24);
    Panel1->setFixedSize(Panel1->size()); // a new total then needs no layout pass
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setAlignment(Qt::AlignCenter);
}

// ---- amounts ------------------------------------------------------------------------------

QString RCompositionEditor::AmountText(int species) const {
    return ValueListEditor1->item(species + 1, 1)->text();
}

void RCompositionEditor::SetAmountText(int species, const QString& text) {
    ValueListEditor1->item(species + 1, 1)->setText(text);
}

keld::PerSpecies<QString> RCompositionEditor::Amounts() const {
    keld::PerSpecies<QString> amounts;
    for (int i = 0; i < keld::SpeciesCount; ++i)
        amounts[i] = AmountText(i);
    return amounts;
}

void RCompositionEditor::SetAmounts(const keld::PerSpecies<QString>& amounts) {
    for (int i = 0; i < keld::SpeciesCount; ++i)
        SetAmountText(i, amounts[i]);
}

// ---- typing -------------------------------------------------------------------------------

bool RCompositionEditor::FilterAmountKey(QKeyEvent* event) {
    // A hint about the decimal separator lasts until the next key.
    if (QToolTip::isVisible())
        QToolTip::hideText();
    QChar key;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = QChar(13);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        TabFromAmount(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_Escape:
        // Takes back the typing; the item view would close the editor on it.
        RestoreEditedAmount();
        return true;
    default:
        if (event->matches(QKeySequence::Undo))
            return FilterUndoKey(ValueListEditor1->currentRow());
        if (event->text().isEmpty()) {
            if (event->key() != Qt::Key_Delete)
                return false; // cursor and modifier keys
            key = QChar(127);
        } else {
            key = event->text().at(0);
        }
    }
    ValueListEditor1KeyPress(key);
    return key.isNull();
}

void RCompositionEditor::ValueListEditor1KeyPress(QChar& Key) {
    if (Key.unicode() == 13) {
        Key = QChar();
        const int row = ValueListEditor1->currentRow();
        const int column = ValueListEditor1->currentColumn();
        if (row > 0 && column == 1)
            ValueListEditor1Validate(column, row, ValueListEditor1->item(row, 0)->text(),
                                     ValueListEditor1->item(row, column)->text());
        return;
    }
    const char16_t code = Key.unicode();
    const char16_t decimal = static_cast<unsigned char>(DecimalSeparator);
    // The other locale's separator lands in the cell: dropped, it would make 25 of 2.5 without
    // a word. The cell then says why it cannot be committed (ShowRefusal).
    const bool otherSeparator = code == u'.' || code == u',';
    if (!otherSeparator && code != decimal && keld::IsRefusedAmountKey(code)) {
        Key = QChar();
        return;
    }
    MarkEditing(ValueListEditor1->currentRow());
}

void RCompositionEditor::ShowDecimalSeparatorHint() {
    QApplication::beep();
    QWidget* at = AmountEditor ? static_cast<QWidget*>(AmountEditor) : ValueListEditor1;
    QToolTip::showText(at->mapToGlobal(QPoint(0, at->height())), DecimalSeparatorHint(), at);
}

QString RCompositionEditor::DecimalSeparatorHint() const {
    return tr("小数点は「%1」で入力します").arg(QChar(DecimalSeparator));
}

bool RCompositionEditor::HoldsOtherSeparator(const QString& text) const {
    const QChar decimal(DecimalSeparator);
    for (const QChar separator : {QChar(u'.'), QChar(u',')})
        if (separator != decimal && text.contains(separator))
            return true;
    return false;
}

void RCompositionEditor::ShowRefusal(int row, const QString& text) {
    const bool refused = row > 0 && HoldsOtherSeparator(text);
    if (refused == (RefusedRow == row) || (!refused && RefusedRow < 0))
        return;
    if (RefusedRow > 0) {
        QTableWidgetItem* item = ValueListEditor1->item(RefusedRow, 1);
        item->setData(Qt::BackgroundRole, QVariant());
        item->setToolTip(QString());
    }
    if (AmountEditor)
        MarkEditor(AmountEditor, refused);
    RefusedRow = refused ? row : -1;
    if (!refused)
        return;
    QTableWidgetItem* item = ValueListEditor1->item(row, 1);
    item->setBackground(QColor(RefusedColour));
    item->setToolTip(DecimalSeparatorHint());
}

void RCompositionEditor::MarkEditor(QLineEdit* editor, bool refused) const {
    QPalette palette = ValueListEditor1->palette();
    if (refused)
        palette.setColor(QPalette::Base, QColor(RefusedColour));
    editor->setPalette(palette);
    editor->setToolTip(refused ? DecimalSeparatorHint() : QString());
}

void RCompositionEditor::MarkEditing(int row) {
    if (EditingRow != row && row > 0)
        AmountBeforeEdit = ValueListEditor1->item(row, 1)->text();
    EditingRow = row;
    EditingBegun(RefusedRow == row ? DecimalSeparatorHint() : QString());
}

void RCompositionEditor::AmountTextEdited(int row, const QString& text) {
    // Text changed without a key (pasted with the mouse) is being edited all the same; marked
    // first, while the cell still holds the text Esc brings back.
    const bool wasRefused = RefusedRow == row;
    if (EditingRow != row || !EditingShown())
        MarkEditing(row);
    ValueListEditor1->item(row, 1)->setText(text);
    ShowRefusal(row, text);
    if ((RefusedRow == row) != wasRefused)
        MarkEditing(row); // the status says why, or no longer
}

bool RCompositionEditor::FilterUndoKey(int row) {
    if (row == EditingRow && AmountEditor && AmountEditor->text() != AmountBeforeEdit)
        return false;
    UndoRequested();
    return true;
}

void RCompositionEditor::ForgetEditing() {
    EditingRow = -1;
    ShowRefusal(RefusedRow, QString());
}

void RCompositionEditor::RestoreEditedAmount() {
    const int row = EditingRow;
    if (row <= 0)
        return;
    EditingRow = -1;
    ValueListEditor1->item(row, 1)->setText(AmountBeforeEdit);
    if (AmountEditor && ValueListEditor1->currentRow() == row)
        AmountEditor->setText(AmountBeforeEdit);
    ShowRefusal(row, AmountBeforeEdit);
    Calculate();
}

void RCompositionEditor::AmountEditFinished(int row, bool leaving) {
    if (row != EditingRow)
        return;
    ValueListEditor1Validate(1, row, ValueListEditor1->item(row, 0)->text(),
                             ValueListEditor1->item(row, 1)->text());
    if (leaving && row == EditingRow) {
        // Refused while the cell was being left: back to it, once the focus has moved.
        QTimer::singleShot(0, this, [this, row] {
            ValueListEditor1->setCurrentCell(row, 1);
            ValueListEditor1->setFocus(Qt::OtherFocusReason);
            OpenAmountEditor();
        });
    }
}

void RCompositionEditor::ValueListEditor1Validate(int ACol, int ARow, const QString&,
                                                  const QString& KeyValue) {
    if (HoldsOtherSeparator(KeyValue)) {
        // Neither read as another number nor made "0": the user corrects it.
        EditingRow = ARow;
        ShowDecimalSeparatorHint();
        return;
    }
    keld::PerSpecies<QString> before = Amounts();
    const bool typed = EditingRow == ARow;
    if (typed)
        before[ARow - 1] = AmountBeforeEdit;
    EditingRow = -1;
    if (!keld::IsAcceptedAmount(KeyValue.toUtf8().toStdString(), DecimalSeparator))
        ValueListEditor1->item(ARow, ACol)->setText(QStringLiteral("0"));
    if (typed && before != Amounts())
        RememberChange(before);
    Calculate();
}

void RCompositionEditor::TabFromAmount(bool forward) {
    const int row = ValueListEditor1->currentRow();
    // Commit first: when the run ends in an error, or the amount is refused, the focus stays in
    // this cell.
    AmountEditFinished(row, false);
    if (row == EditingRow)
        return;
    const int next = row + (forward ? 1 : -1);
    if (next >= 1 && next <= keld::SpeciesCount) {
        ValueListEditor1->setCurrentCell(next, 1);
        return;
    }
    if (QWidget* neighbour = TabNeighbour(ValueListEditor1, forward))
        neighbour->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void RCompositionEditor::OpenAmountEditor() {
    if (AmountEditor && AmountEditor->isVisible())
        return;
    const QModelIndex current = ValueListEditor1->currentIndex();
    if (current.isValid() && current.column() == 1 && current.row() > 0)
        ValueListEditor1->edit(current);
    else
        ValueListEditor1->setCurrentCell(1, 1);
}

bool RCompositionEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ValueListEditor1 && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::MouseFocusReason) {
            // Coming back to the editor by keyboard or window switch: show the cell editor once
            // the focus has settled. Tab enters at the first amount, Shift+Tab at the last.
            QTimer::singleShot(0, this, [this, reason] {
                QWidget* focus = QApplication::focusWidget();
                if (focus != ValueListEditor1 && !ValueListEditor1->isAncestorOf(focus))
                    return;
                const int row = reason == Qt::TabFocusReason       ? 1
                                : reason == Qt::BacktabFocusReason ? keld::SpeciesCount
                                                                   : -1;
                if (row > 0 && ValueListEditor1->currentRow() != row)
                    ValueListEditor1->setCurrentCell(row, 1);
                else
                    OpenAmountEditor();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- the step that "元に戻す" takes back --------------------------------------------------

void RCompositionEditor::RememberChange(const keld::PerSpecies<QString>& before) {
    AmountUndo = RAmountUndo{before, Amounts()};
}

bool RCompositionEditor::CanUndo() const {
    return AmountUndo && Amounts() == AmountUndo->After;
}

void RCompositionEditor::Undo() {
    if (!CanUndo())
        return;
    const keld::PerSpecies<QString> before = AmountUndo->Before;
    AmountUndo.reset(); // one step
    SetAmounts(before);
}
