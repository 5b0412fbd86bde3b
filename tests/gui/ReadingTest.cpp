// SPDX-License-Identifier: GPL-3.0-or-later
// Values that read as they are: a decimal point and a comma drawn differently in the grid and the
// mixture fields, a result wider than its field shown from its start, and mixture fields that
// take no typing.
#include "GuiFixture.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <functional>

namespace {

//! The pixels of a grid cell showing text.
QImage CellImage(QTableWidget* grid, int row, int column, const QString& text) {
    QTableWidgetItem* item = grid->item(row, column);
    item->setText(text);
    QApplication::processEvents();
    return grid->viewport()->grab(grid->visualItemRect(item)).toImage();
}

QImage FieldImage(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setCursorPosition(0);
    return edit->grab().toImage();
}

//! The dark pixels of "0<separator>5" that "0 5" lacks: the separator's ink as drawn.
QRect SeparatorInk(const std::function<QImage(const QString&)>& draw, QChar separator) {
    const QImage with = draw(QStringLiteral("0%15").arg(separator));
    const QImage without = draw(QStringLiteral("0 5"));
    QRect ink;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (qGray(with.pixel(x, y)) < 128 && qGray(without.pixel(x, y)) >= 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// A comma tells itself from a point at a glance by its tail: it reaches at least two pixels
// below the point's lowest one. IPAGothic at 9 pt draws its point as a 2 x 2 blot and its comma
// one pixel longer, which reads as the same mark.
TEST_F(GuiTest, PointAndCommaLookDifferentInTheGridAndTheMixtureFields) {
    TForm1& f = Form1();
    const struct {
        const char* Name;
        std::function<QImage(const QString&)> Draw;
    } places[] = {
        {"grid", [&f](const QString& t) { return CellImage(f.StringGrid1, 2, 0, t); }},
        {"editor", [&f](const QString& t) { return CellImage(f.ValueListEditor1, 2, 1, t); }},
        {"field", [&f](const QString& t) { return FieldImage(f.MixEdit[0], t); }},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.Name);
        const QRect point = SeparatorInk(place.Draw, u'.');
        const QRect comma = SeparatorInk(place.Draw, u',');
        ASSERT_FALSE(point.isEmpty());
        ASSERT_FALSE(comma.isEmpty());
        EXPECT_GE(comma.bottom() - point.bottom(), 2)
            << "point " << point.height() << " px high, comma " << comma.height();
    }
}

//! The left edge of the cursor in edit as drawn [px].
int CursorX(QLineEdit* edit) {
    edit->grab(); // the scrolling is settled when the field is drawn
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
}

TEST_F(GuiTest, ResultsWiderThanTheirFieldShowTheirStart) {
    TForm1& f = Form1();
    f.Config.MixPropFormat[0] = "%50.40f";
    f.Config.MixPropFormat[1] = "%.8E";
    f.DisplayProperty();
    ASSERT_EQ(f.CalcResult, keld::CalcOk);
    for (int k : {0, 1}) {
        QLineEdit* edit = f.MixEdit[k];
        SCOPED_TRACE(edit->text().toStdString());
        ASSERT_GT(edit->fontMetrics().horizontalAdvance(edit->text().trimmed()), edit->width());
        EXPECT_EQ(edit->cursorPosition(), 0);
        // The text's first character is drawn at the field's left edge.
        EXPECT_LT(CursorX(edit), edit->width() / 4);
    }
    // The usual formats again: every character after the leading blanks shows, the negative
    // enthalpy's too.
    f.Config.MixPropFormat[0] = "%11.3E";
    f.Config.MixPropFormat[1] = "%11.3E";
    f.DisplayProperty();
    EXPECT_EQ(MixText(0), "  2.885E+01");
    for (QLineEdit* edit : f.MixEdit) {
        SCOPED_TRACE(edit->text().toStdString());
        const QString shown = edit->text().trimmed();
        EXPECT_EQ(edit->cursorPosition(), edit->text().size());
        const int end = CursorX(edit);
        // Where the first character of a text that is not scrolled is drawn.
        edit->setCursorPosition(0);
        const int textLeft = CursorX(edit);
        edit->setCursorPosition(edit->text().size());
        EXPECT_GE(end - edit->fontMetrics().horizontalAdvance(shown), textLeft)
            << "the text's start is hidden";
        EXPECT_EQ(CursorX(edit), end);
    }
}

TEST_F(GuiTest, MixtureFieldsTakeNoTyping) {
    TForm1& f = Form1();
    for (int k = 0; k < keld::MixPropCount; ++k) {
        QLineEdit* edit = f.MixEdit[k];
        SCOPED_TRACE(edit->objectName().toStdString());
        const QString shown = edit->text();
        EXPECT_TRUE(edit->isReadOnly());
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, "12");
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), shown);
    }
}

} // namespace
