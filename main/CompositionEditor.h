// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's composition editor: the twelve amount cells with their always-open cell
// editor, its key filter and commit check, Esc and Tab, the "Clear" and "総量調整" buttons, the
// total beneath them, and the one step of the amounts that "元に戻す" takes back. It holds texts
// only; the window runs the calculation driver when the editor asks for it.
#pragma once

#include "engine/SpeciesTable.h"

#include <QObject>
#include <QPointer>
#include <QRgb>
#include <QString>

#include <functional>
#include <optional>

class QChar;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;
class QWidget;

class RCompositionEditor : public QObject {
    Q_OBJECT

public:
    //! Background of an amount cell that holds a decimal separator other than the user's.
    static constexpr QRgb RefusedColour = qRgb(255, 196, 204);

    //! Builds the editor's controls in client; decimalSeparator is the user's, read when the
    //! window was built.
    RCompositionEditor(QWidget* client, char decimalSeparator);

    // ---- controls ----
    //! Row 0 the titles, row i + 1 species i; column 0 the key, 1 the amount.
    QTableWidget* ValueListEditor1 = nullptr;
    QToolButton* SpeedButton2 = nullptr; //!< "Clear"
    QToolButton* SpeedButton1 = nullptr; //!< "総量調整"
    QLabel* Panel1 = nullptr;            //!< composition total

    //! Runs the calculation driver over the amounts on screen (a commit, Esc).
    std::function<void()> Calculate;
    //! An amount is being typed: the window blanks the mixture panel, holds its results and
    //! shows status (its own text for the composition being edited when status is empty).
    std::function<void(const QString& status)> EditingBegun;
    //! Ctrl+Z in an amount cell that is not being changed: the window's "元に戻す".
    std::function<void()> UndoRequested;
    //! True while the window shows the composition as being edited (no run since EditingBegun).
    std::function<bool()> EditingShown;

    // ---- amounts ----
    QString AmountText(int species) const;
    void SetAmountText(int species, const QString& text);
    keld::PerSpecies<QString> Amounts() const;
    //! Sets every amount text (the caller runs the driver).
    void SetAmounts(const keld::PerSpecies<QString>& amounts);

    // ---- typing ----
    //! Key filter of the amount cells: sets Key to 0 when the key is to be dropped. Enter
    //! commits the selected cell; a refused character is dropped; any other character marks
    //! the composition as being edited. A decimal point or comma that is not the user's decimal
    //! separator lands in the cell, which then shows itself refused (RefusedColour, the reason
    //! in the status and its tooltip) until the text is corrected.
    void ValueListEditor1KeyPress(QChar& Key);
    //! Commit check of one amount cell: a text that holds the other decimal separator is not
    //! committed (the cell stays open and says why); otherwise a text that is negative or not a
    //! number becomes "0", a changed amount is remembered for "元に戻す", and the driver runs.
    void ValueListEditor1Validate(int ACol, int ARow, const QString& KeyName,
                                  const QString& KeyValue);
    //! Esc in an amount cell being typed into: the cell's text as it was before the typing,
    //! then a run.
    void RestoreEditedAmount();
    //! True while an amount has been typed into and not yet committed.
    bool Editing() const { return EditingRow >= 0; }
    //! Forgets an amount being typed: the program is about to write the amounts.
    void ForgetEditing();

    // ---- the step that "元に戻す" takes back ----
    //! Remembers before as the amounts to go back to from the amounts on screen.
    void RememberChange(const keld::PerSpecies<QString>& before);
    //! True while the amounts are as the last remembered change left them.
    bool CanUndo() const;
    //! The amounts before the last remembered change (the caller runs the driver); forgets it.
    void Undo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class AmountDelegate;
    friend class AmountDelegate;

    void MarkEditing(int row);
    bool FilterAmountKey(QKeyEvent* event);
    //! Beeps and shows, below the amount cell, the decimal separator to type.
    void ShowDecimalSeparatorHint();
    //! "小数点は「,」で入力します" with the user's separator.
    QString DecimalSeparatorHint() const;
    //! True when text holds a decimal point or comma that is not the user's decimal separator.
    bool HoldsOtherSeparator(const QString& text) const;
    //! Marks row refused or takes the mark away, as the text it holds asks.
    void ShowRefusal(int row, const QString& text);
    //! Ctrl+Z in the amount cell of row: the cell's own undo while its text is being changed,
    //! else the window's.
    bool FilterUndoKey(int row);
    void AmountTextEdited(int row, const QString& text);
    //! The commit check of row once typed into; leaving when the cell editor is closing, whose
    //! refusal brings the user back to the cell.
    void AmountEditFinished(int row, bool leaving);
    //! The refused mark of the cell editor (RefusedColour and the reason), or none.
    void MarkEditor(QLineEdit* editor, bool refused) const;
    //! Tab (forward) or Shift+Tab in an amount cell: commits it and moves to the next or
    //! previous amount, or past the first or last one to the neighbouring control.
    void TabFromAmount(bool forward);
    void OpenAmountEditor();

    char DecimalSeparator;
    //! Editor row whose amount has been typed into and not yet committed; -1 when none.
    int EditingRow = -1;
    //! The text of the EditingRow cell before the typing began, for Esc.
    QString AmountBeforeEdit;
    //! The row shown refused; -1 when none.
    int RefusedRow = -1;
    QPointer<QLineEdit> AmountEditor;
    //! The amounts before and after the last "Clear", total adjustment or typed amount, for
    //! "元に戻す".
    struct RAmountUndo {
        keld::PerSpecies<QString> Before;
        keld::PerSpecies<QString> After;
    };
    std::optional<RAmountUndo> AmountUndo;
};
