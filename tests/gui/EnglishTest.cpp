// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in English: the translator loaded as the program loads it at start, texts of every
// window and of the core in English, and no text wider than the widget that shows it.
#include "GuiFixture.h"

#include "main/UiLanguage.h"
#include "output/Report.h"
#include "output/ReportNotice.h"
#include "platform/QtText.h"
#include "platform/QtWindows.h"
#include "settings/PreferencesDialog.h"
#include "tools/ChartWindow.h"
#include "tools/DutyWindow.h"
#include "tools/FlowWindow.h"
#include "tools/WaterHeating.h"
#include "tools/WaterWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTranslator>

#include <initializer_list>
#include <memory>

namespace {

class EnglishTest : public GuiTest {
protected:
    void SetUp() override {
        Translator = keld::InstallTranslator(keld::Language::English);
        ASSERT_NE(Translator, nullptr) << "the English translation is not built into the program";
        GuiTest::SetUp();
    }
    void TearDown() override {
        GuiTest::TearDown();
        QCoreApplication::removeTranslator(Translator.get());
        Translator.reset();
    }
    keld::Language WindowLanguage() const override { return keld::Language::English; }

    std::unique_ptr<QTranslator> Translator;
};

//! text as shown: without the mnemonic marks of a caption and the markup of a link.
QString Shown(QString text, Qt::TextFormat format = Qt::PlainText) {
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

int Advance(const QWidget* widget, const QString& text) {
    return QFontMetrics(widget->font()).horizontalAdvance(text);
}

//! Every text of window's widgets that is wider than the room its widget gives it: labels,
//! buttons, group titles, tab captions, list items and the title cells of tables.
QStringList Overflows(QWidget* window) {
    QStringList found;
    auto check = [&found](const QWidget* widget, const QString& text, int room) {
        if (!text.isEmpty() && Advance(widget, text) > room)
            found << QStringLiteral("%1 \"%2\": %3 px text in %4 px")
                         .arg(widget->objectName(), text)
                         .arg(Advance(widget, text))
                         .arg(room);
    };
    const QStyle* style = window->style();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window)
            continue; // a dialog of its own, measured on its own
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!label->wordWrap() && label->pixmap().isNull())
                check(label, Shown(label->text(), label->textFormat()),
                      label->contentsRect().width() - 2 * label->margin());
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            check(radio, Shown(radio->text()),
                  radio->width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) -
                      style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing));
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            check(box, Shown(box->text()),
                  box->width() - style->pixelMetric(QStyle::PM_IndicatorWidth) -
                      style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // The frame and a margin of the style's on either side.
            check(button, Shown(button->text()),
                  button->width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin));
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            check(group, Shown(group->title()), group->width() - 16);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            if (tabs->tabBar()->sizeHint().width() > tabs->width())
                found << tabs->objectName() + QStringLiteral(": the page captions need scrolling");
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(list);
            const int room = list->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, list)
                                 .width();
            for (int k = 0; k < list->count(); ++k)
                check(list, list->itemText(k), room);
        } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
            // The title row of a table whose own header is hidden; a cell keeps a few pixels of
            // padding on each side.
            for (int column = 0; column < table->columnCount(); ++column)
                check(table, table->item(0, column)->text(), table->columnWidth(column) - 6);
        }
    }
    return found;
}

TEST_F(EnglishTest, EveryWindowSpeaksEnglish) {
    TForm1& f = Form1();
    const struct {
        QString Shown, Expected;
    } texts[] = {
        {f.findChild<QLabel*>(QStringLiteral("LabeledEdit1Label"))->text(), "Pressure"},
        {f.Button1->text(), "&Remember"},
        {f.SpeedButton1->text(), "Tot&al..."},
        {f.ValueListEditor1->item(0, 0)->text(), "Gas (molar mass)"},
        {f.StringGrid1->item(0, 0)->text(), "Mole fr.[-]"},
        {f.findChild<QLabel*>(QStringLiteral("LabeledEdit3Label"))->text(), "Molar mass"},
        {f.EnthalpyofWater1->text(), "&Enthalpy of Water ..."},
        {f.Form2->windowTitle(), "Total amount"},
        {f.Form2->RadioButton1->text(), "Add air"},
        {f.Form3->Button1->text(), "Close"},
        {f.Form4->windowTitle(), "Text file written"},
        {f.Form4->CheckBox1->text(), "Open the file"},
        {f.Form7->GroupBox1->title(), "Duct"},
        {f.Form7->RadioButton[1]->text(), "Annulus"},
        {f.Form8->Label4->text(), "Latent heat"},
        {f.Form9->ComboBox2->itemText(1), "Vapour"},
        {f.Form10->windowTitle(), "Preferences"},
        {f.Form10->PageControl1->tabText(0), "Air composition"},
        {f.Form10->Button2->text(), "Save and apply"},
        {f.Form10->LanguageList->itemText(0), "Automatic"},
        {f.Form11->windowTitle(), "Property chart"},
        {f.Form11->ComboBox1->itemText(0), "Temperature"},
        {f.Form11->ComboBox1->itemText(2), "Amount H2"},
        {f.Form11->Button1->text(), "&Copy"},
        {f.Form11->CheckBox1->text(), "&Log scale"},
    };
    for (const auto& text : texts)
        EXPECT_EQ(text.Shown, text.Expected);
    f.PropertyChart1->trigger(); // the table's titles come with its first sweep
    const QAbstractItemModel* chartTable = f.Form11->Table1->model();
    EXPECT_EQ(chartTable->headerData(0, Qt::Horizontal).toString(), "Temperature [K]");
    EXPECT_EQ(chartTable->headerData(1, Qt::Horizontal).toString(), "Code");
    EXPECT_EQ(chartTable->headerData(2, Qt::Horizontal).toString(), "H2O > sat.");
    f.Form11->close();

    // Texts the core composes: the status of a run, the saturation hint and "Tsat ...".
    f.SetAmountText(0, QStringLiteral("0"));
    f.SetAmountText(1, QStringLiteral("0"));
    f.SetAmountText(2, QStringLiteral("0"));
    f.DisplayProperty();
    EXPECT_EQ(Status(), "No gas");
    f.SetAmountText(2, QStringLiteral("1"));
    f.SetAmountText(5, QStringLiteral("9"));
    f.DisplayProperty();
    EXPECT_EQ(f.StringGrid1->toolTip(),
              "The H2O partial pressure is above the saturation pressure (0.00317[MPa])");
    QString message;
    ExpectMessage(&message);
    f.Tool1->aboutToShow();
    f.Tsat1->trigger();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Dew point: 9"))) << message.toStdString();
}

TEST_F(EnglishTest, TheTextFileIsTheEnglishReport) {
    const QString path = HomePath() + QStringLiteral("/report.TXT");
    ExpectModal([&path](QWidget* dialog) { AnswerSaveDialog(dialog, path); });
    ExpectModal([this](QWidget* dialog) {
        EXPECT_EQ(dialog, Form1().Form4);
        Click(Form1().Form4->Button1);
    });
    Click(Form1().SpeedButton5);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray report = file.readAll();
    EXPECT_TRUE(report.contains("Pressure  1.01325E+05[Pa]    Temperature  2.50000E+01"))
        << report.toStdString();
    EXPECT_EQ(report.toStdString(), keld::ReportText(Form1().PropState, keld::Language::English));
}

TEST_F(EnglishTest, NoTextIsWiderThanItsWidget) {
    TForm1& f = Form1();
    f.PropertyChart1->trigger(); // laid out when shown
    const QList<QWidget*> windows = {&f,      f.Form2, f.Form3,  f.Form4, f.Form7,
                                     f.Form8, f.Form9, f.Form10, f.Form11};
    for (QWidget* window : windows)
        EXPECT_EQ(Overflows(window), QStringList()) << window->objectName().toStdString();
    const QAbstractItemModel* table = f.Form11->Table1->model();
    for (int column = 0; column < table->columnCount(); ++column) {
        const QString title = table->headerData(column, Qt::Horizontal).toString();
        EXPECT_LE(Advance(f.Form11->Table1->horizontalHeader(), title),
                  f.Form11->Table1->columnWidth(column) - 6)
            << title.toStdString();
    }
    f.Form11->Edit3->setText(QStringLiteral("1"));
    EXPECT_EQ(f.Form11->Label2->text(), "Points must be a whole number from 2 to 100000");
    EXPECT_LE(Advance(f.Form11->Label2, f.Form11->Label2->text()), f.Form11->Label2->width());

    // Texts that take turns in one widget (hidden ones were measured above): every status, and
    // every shape's size labels in the widest size unit.
    for (int code : std::initializer_list<int>{
             keld::CalcNotNumber, keld::CalcNotPositive, keld::CalcFailed, keld::CalcNoGas,
             keld::CalcMixFailed, keld::CalcEditing, keld::CalcNotReady}) {
        const QString status = keld::CoreText(keld::StatusText(code));
        EXPECT_LE(Advance(f.StatusPanel[0], status), f.StatusPanel[0]->width()) << code;
    }
    TForm7& flow = *f.Form7;
    f.Config.SizeUnit = 2;
    flow.FormShow();
    for (QRadioButton* shape : flow.RadioButton) {
        shape->click();
        EXPECT_TRUE(flow.LabeledEdit2Label->text().endsWith(QStringLiteral("[mm]")));
        EXPECT_EQ(Overflows(&flow), QStringList()) << shape->text().toStdString();
    }
}

// The core's arithmetic faults read in English as the core words them: each kind with each part
// of the calculation it names.
TEST_F(EnglishTest, ArithmeticFaultsKeepTheCoresWords) {
    const char* kinds[] = {"Floating point overflow or invalid operation in ",
                           "Floating point division by zero in ", "Floating point overflow in "};
    const char* places[] = {"the total amount",
                            "the fractions",
                            "the species properties",
                            "the mixture density or specific heat",
                            "the interaction parameters",
                            "the mixture properties",
                            "the viscosity ratio",
                            "the pressure conversion",
                            "the amount adjustment",
                            "the mass flow",
                            "the heat flow",
                            "the latent heat flow",
                            "the water enthalpy",
                            "the water flow",
                            "a part yet unknown"};
    for (const char* kind : kinds)
        for (const char* place : places) {
            const QString message = QString::fromUtf8(kind) + QString::fromUtf8(place);
            EXPECT_EQ(keld::FaultText(message), message);
        }
}

// The lines that say why a tool's result is blank hold every reason, and the water tool's its
// range warning.
TEST_F(EnglishTest, ToolReasonsFitTheirLines) {
    const QLabel* lines[] = {Form1().Form7->Label1, Form1().Form8->Label6, Form1().Form9->Label5};
    for (int reason = static_cast<int>(keld::ToolBlank::NotANumber);
         reason <= static_cast<int>(keld::ToolBlank::OutletFailed); ++reason) {
        const QString text =
            keld::CoreText(keld::ToolBlankText(static_cast<keld::ToolBlank>(reason)));
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\\x00-\\x7f]"))))
            << text.toStdString();
        for (const QLabel* line : lines)
            EXPECT_TRUE(Fits(line, text))
                << line->objectName().toStdString() << ": " << text.toStdString();
    }
    const QString warning = keld::CoreText(keld::WaterRangeWarning);
    EXPECT_TRUE(warning.startsWith(QStringLiteral("Outside the checked range")));
    EXPECT_TRUE(Fits(Form1().Form9->Label5, warning));
}

TEST(LanguageChoice, ChosenLanguage) {
    using keld::Language;
    using keld::LanguageChoice;
    const struct {
        LanguageChoice Choice;
        QStringList UiLanguages;
        Language Expected;
    } cases[] = {
        {LanguageChoice::Automatic, {"ja-JP", "en-US"}, Language::Japanese},
        {LanguageChoice::Automatic, {"ja"}, Language::Japanese},
        {LanguageChoice::Automatic, {"en-US", "ja-JP"}, Language::English},
        {LanguageChoice::Automatic, {"de-DE"}, Language::English},
        {LanguageChoice::Automatic, {"C"}, Language::English},
        {LanguageChoice::Automatic, {}, Language::English},
        {LanguageChoice::Japanese, {"en-US"}, Language::Japanese},
        {LanguageChoice::English, {"ja-JP"}, Language::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keld::ChosenLanguage(c.Choice, c.UiLanguages), c.Expected)
            << static_cast<int>(c.Choice) << " " << c.UiLanguages.join(',').toStdString();
}

//! The choice in the preferences dialog: stored (with QSettings, not in config.txt) when the
//! settings are applied, kept when the dialog is cancelled, shown again at the next start.
class LanguageChoiceTest : public GuiTest {
protected:
    void ChooseInDialog(int item, QPushButton* TForm10::*button) {
        TForm10& d = *Form1().Form10;
        ExpectModal([&d, item, button](QWidget*) {
            d.LanguageList->setCurrentIndex(item);
            Click(d.*button);
        });
        Form1().Preference1Click();
    }
};

TEST_F(LanguageChoiceTest, StoredWhenAppliedForTheNextStart) {
    EXPECT_EQ(keld::StoredLanguageChoice(), keld::LanguageChoice::Automatic);
    ChooseInDialog(2, &TForm10::Button3); // Cancel
    EXPECT_EQ(keld::StoredLanguageChoice(), keld::LanguageChoice::Automatic);
    ChooseInDialog(2, &TForm10::Button1); // apply without saving config.txt
    EXPECT_EQ(keld::StoredLanguageChoice(), keld::LanguageChoice::English);
    EXPECT_EQ(keld::StartLanguage(), keld::Language::English);
    // The windows keep their language until the next start.
    EXPECT_EQ(Form1().Session.TextLanguage, keld::Language::Japanese);
    EXPECT_EQ(Form1().Button1->text(), QStringLiteral("条件の記憶(&R)"));

    Restart();
    TForm10& d = *Form1().Form10;
    ExpectModal([&d](QWidget*) {
        EXPECT_EQ(d.LanguageList->currentIndex(), 2);
        Click(d.Button3);
    });
    Form1().Preference1Click();
    ChooseInDialog(1, &TForm10::Button1);
    EXPECT_EQ(keld::StoredLanguageChoice(), keld::LanguageChoice::Japanese);
}

} // namespace
