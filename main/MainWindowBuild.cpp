// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls: building the inputs, the composition editor (CompositionEditor.cpp)
// and what it asks of the window, the property grid, the mixture panel, the status bar and the
// menus, and placing the window.
// What the controls do is in MainWindow.cpp.
#include "main/MainWindow.h"

#include "main/AboutBox.h"
#include "main/AdjustTotalDialog.h"
#include "main/AppIcon.h"
#include "main/CompositionEditor.h"
#include "main/MainWindowParts.h"
#include "main/UiLanguage.h"
#include "output/ReportNotice.h"
#include "platform/QtText.h"
#include "platform/QtWindows.h"
#include "settings/PreferencesDialog.h"
#include "tools/ChartWindow.h"
#include "tools/CombustionWindow.h"
#include "tools/DutyWindow.h"
#include "tools/FlowWindow.h"
#include "tools/WaterWindow.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <string_view>

using keld::FixedItem;
using keld::FlatButton;
using keld::NumberFont;
using keld::Place;
using keld::ToQString;

namespace {

constexpr int ClientWidth = 774;
constexpr int ClientHeight = 548;
constexpr int StatusBarHeight = 20;
constexpr int ClockInterval = 30000; // ms

QFont WindowFont() {
    QFont font;
    // Japanese from the first of Windows' Japanese fonts there is, else from IPA's.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Meiryo"), QStringLiteral("Yu Gothic"),
                      QStringLiteral("MS Gothic"), QStringLiteral("IPAPGothic")});
    font.setPointSize(8);
    return font;
}

//! Flat buttons whose keyboard focus shows as a frame in the highlight colour: the style's own
//! focus frame is a faint tint, hard to see on a button that has no border of its own.
class RFlatButtonStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameFocusRect || !qobject_cast<const QToolButton*>(widget)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // As the style does: only once the focus has moved by keyboard.
        if (!(option->state & State_KeyboardFocusChange))
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(option->palette.color(QPalette::Highlight), 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

//! Unit lists with a narrower arrow button than the style's, so that every unit ("kgf/cm2" the
//! widest) shows whole within the list's fixed width.
class RUnitListStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
            return rect;
        const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
        const int spare = arrow.width() - ArrowWidth;
        if (spare <= 0)
            return rect;
        // The arrow gives up its inner side to the text: its left one, or its right one in a
        // right-to-left layout.
        const bool leftToRight = option->direction != Qt::RightToLeft;
        if (part == SC_ComboBoxArrow)
            leftToRight ? rect.setLeft(rect.left() + spare) : rect.setRight(rect.right() - spare);
        else
            leftToRight ? rect.setRight(rect.right() + spare) : rect.setLeft(rect.left() - spare);
        return rect;
    }

private:
    static constexpr int ArrowWidth = 12; // px
};

} // namespace

namespace keld {

//! The font of the numbers in the grid, the composition editor and the mixture fields: a
//! monospace outline font whose decimal point is a dot and whose comma has a tail at this size
//! (IPAGothic's two look alike), closed up where needed so that ten characters ("-2.885E+01")
//! fit a mixture field and the eleven of "%11.3E" a grid column. Japanese texts come from the
//! Japanese fonts of the list.
QFont NumberFont() {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Consolas"),
                      QStringLiteral("Menlo"), QStringLiteral("ＭＳ ゴシック"),
                      QStringLiteral("IPAGothic")});
    font.setPointSize(9);
    font.setStyleHint(QFont::Monospace);
    constexpr double Room = 64; // px: the text of a mixture field, less the cursor
    const QString widest = QStringLiteral("-0.000E+00");
    const double width = QFontMetricsF(font).horizontalAdvance(widest);
    if (width > Room)
        font.setLetterSpacing(QFont::AbsoluteSpacing, (Room - width) / widest.size());
    return font;
}

QToolButton* FlatButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height) {
    auto* button = Place(new QToolButton(parent), name, left, top, width, height);
    button->setAutoRaise(true);
    button->setText(caption);
    // Flat, but a command all the same: reached with Tab and pressed with Space.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QTableWidgetItem* FixedItem(const QBrush& background) {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(background);
    return item;
}

} // namespace keld

// ---- construction -------------------------------------------------------------------------

TForm1::TForm1(QWidget* parent, keld::Language language)
    : QMainWindow(parent) {
    Session.TextLanguage = language;
    Session.StoredLanguage = keld::StoredLanguageChoice(&LanguageFileError);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("KELD-2"));
    setWindowIcon(KeldIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(WindowFont());

    Session.Separators = keld::LocaleSeparators(QLocale());

    auto* client = new QWidget(this);
    // The controls sit where they are placed in the default size; a larger window gives the
    // extra room to the grid (PlaceControls).
    client->setMinimumSize(ClientWidth, ClientHeight - StatusBarHeight);
    setCentralWidget(client);
    BuildInputs(client);
    BuildComposition(client);
    BuildGrid(client);
    BuildMixturePanel(client);
    BuildStatusBar();
    BuildMenus();
    ResultCommand = {Button1, SpeedButton4, SpeedButton5, SpeedButton7, SpeedButton8};
    ResultAction = {FlowProperty1, HeatingDuty1};
    // A child created after the buttons, so that it is destroyed after them.
    auto* flatButtonStyle = new RFlatButtonStyle;
    flatButtonStyle->setParent(this);
    for (QToolButton* button : {SpeedButton3, SpeedButton6, SpeedButton2, SpeedButton1,
                                SpeedButton4, SpeedButton5, SpeedButton7, SpeedButton8})
        button->setStyle(flatButtonStyle);
    for (QWidget* command : ResultCommand)
        command->setEnabled(false);
    for (QAction* command : ResultAction)
        command->setEnabled(false);
    SpeedButton3->setEnabled(false);
    SpeedButton6->setEnabled(false);
    Form4 = new TForm4(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(ClockInterval);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();

    // The client area with the menu bar above it: the size the window opens with and its
    // smallest.
    adjustSize();
    DefaultSize = size();
    setMinimumSize(DefaultSize);
    client->installEventFilter(this);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    // The dialogs after the window itself, so that it is the application's main window.
    Form2 = new TForm2(Session, this);
    Form7 = new TForm7(Session, this);
    Form8 = new TForm8(Session, this);
    Form9 = new TForm9(Session, this);
    Form11 = new TForm11(Session, this);
    Form12 = new TForm12(Session, this);
    connect(Form12, &TForm12::HandOffRequested, this, &TForm1::TakeConditions);
    connect(Form12, &TForm12::SettingsChanged, this, &TForm1::KeepCombustionSettings);
    Form10 = new TForm10(Session, this);
    Form3 = new TForm3(this);
}

TForm1::~TForm1() = default;

void TForm1::BuildInputs(QWidget* client) {
    // A labelled edit: its caption right-aligned on its left, the number right-aligned in it,
    // and its unit list beside it.
    auto labeledEdit = [client](const char* name, const QString& caption, int labelLeft,
                                int editLeft, QComboBox*& units, const char* unitsName,
                                const auto& unitNames) {
        const QByteArray id(name);
        auto* label = Place(new QLabel(caption, client), (id + "Label").constData(), labelLeft, 16,
                            editLeft - 3 - labelLeft, 21);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* edit = Place(new QLineEdit(client), name, editLeft, 16, 89, 21);
        edit->setAlignment(Qt::AlignRight);
        label->setBuddy(edit);
        units = Place(new QComboBox(client), unitsName, editLeft + 95, 16, 66, 21);
        for (std::string_view unit : unitNames)
            units->addItem(ToQString(unit));
        return edit;
    };
    LabeledEdit1 = labeledEdit("LabeledEdit1", tr("圧力"), 0, 72, ComboBox1, "ComboBox1",
                               keld::PressureUnitNames);
    LabeledEdit2 = labeledEdit("LabeledEdit2", tr("温度"), 236, 280, ComboBox2, "ComboBox2",
                               keld::TemperatureUnitNames);
    // A child of the window created after the lists, so that it is destroyed after them.
    auto* unitListStyle = new RUnitListStyle;
    unitListStyle->setParent(this);
    for (QComboBox* units : {ComboBox1, ComboBox2}) {
        units->setStyle(unitListStyle);
        // The wheel neither focuses a list nor turns one without the focus (eventFilter): a
        // page scrolled past must not change a unit.
        units->setFocusPolicy(Qt::StrongFocus);
        units->installEventFilter(this);
    }

    SpeedButton3 = FlatButton(client, "SpeedButton3", tr("Prev."), 472, 16, 57, 25);
    SpeedButton6 = FlatButton(client, "SpeedButton6", tr("Next"), 544, 16, 57, 25);
    Button1 = Place(new QPushButton(tr("条件の記憶(&R)"), client), "Button1", 632, 16, 89, 25);
    HistoryLabel = Place(new QLabel(client), "HistoryLabel", 472, 41, 249, 14);
    HistoryLabel->setAlignment(Qt::AlignCenter);

    connect(LabeledEdit1, &QLineEdit::textChanged, this, &TForm1::LabeledEdit1Change);
    connect(LabeledEdit2, &QLineEdit::textChanged, this, &TForm1::LabeledEdit2Change);
    connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Click);
    connect(ComboBox2, &QComboBox::activated, this, &TForm1::ComboBox2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TForm1::SpeedButton6Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
}

void TForm1::BuildComposition(QWidget* client) {
    Composition = new RCompositionEditor(client, DecimalSeparator());
    ValueListEditor1 = Composition->ValueListEditor1;
    SpeedButton2 = Composition->SpeedButton2;
    SpeedButton1 = Composition->SpeedButton1;
    Panel1 = Composition->Panel1;
    Composition->Calculate = [this] { DisplayProperty(); };
    Composition->EditingBegun = [this](const QString& status) {
        ClearMixturePropValue();
        if (status.isEmpty())
            ReportResult(keld::CalcEditing);
        else
            ReportResult(keld::CalcEditing, status);
    };
    Composition->UndoRequested = [this] { Undo1Click(); };
    Composition->EditingShown = [this] { return CalcResult == keld::CalcEditing; };
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
}

void TForm1::BuildGrid(QWidget* client) {
    StringGrid1 = Place(new QTableWidget(keld::SpeciesCount + 1, keld::GridColumnCount, client),
                        "StringGrid1", 248, 56, 513, 289);
    QTableWidget* grid = StringGrid1;
    grid->setFont(NumberFont());
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setMinimumSectionSize(keld::TableRowHeight);
    grid->verticalHeader()->setDefaultSectionSize(keld::TableRowHeight);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setDefaultSectionSize(80);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One rectangle of cells, as "Copy" takes it.
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setWordWrap(false);
    // A text wider than its column gives way in the middle: the exponent and a closing '!'
    // (a value that cannot be) stay in sight.
    grid->setTextElideMode(Qt::ElideMiddle);
    // Tab leaves the grid for the next control; the arrow keys move between its cells.
    grid->setTabKeyNavigation(false);
    const QBrush fixed = palette().button();
    for (int column = 0; column < keld::GridColumnCount; ++column) {
        grid->setItem(0, column, FixedItem(fixed));
        for (int row = 1; row <= keld::SpeciesCount; ++row) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid->setItem(row, column, item);
        }
    }

    MarkLegend = Place(new QLabel(client), "MarkLegend", 248, 347, 513, 18);
    MarkLegend->setTextFormat(Qt::RichText);
    MarkLegend->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copy1 = PopupMenu1->addAction(tr("Copy"));
    Copy1->setObjectName(QStringLiteral("Copy1"));
    // Shown beside the entry; the key itself is taken in the grid (eventFilter).
    Copy1->setShortcut(QKeySequence::Copy);
    Copy1->setShortcutContext(Qt::WidgetShortcut);
    grid->installEventFilter(this);
    Copy1->setEnabled(false);
    connect(Copy1, &QAction::triggered, this, &TForm1::Copy1Click);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(position));
    });
}

void TForm1::BuildMixturePanel(QWidget* client) {
    GroupBox1 =
        Place(new QGroupBox(tr("Property of Gas Mixture"), client), "GroupBox1", 8, 367, 649, 155);
    constexpr std::array<int, 5> left = {24, 126, 228, 330, 432};
    const QFont numberFont = NumberFont();
    for (int k = 0; k < keld::MixPropCount; ++k) {
        // Fields go down the columns: LabeledEdit3 upper left, LabeledEdit4 below it, ...
        const int x = left[k / 2];
        const int top = k % 2 == 0 ? 40 : 104;
        const QByteArray name = "LabeledEdit" + QByteArray::number(k + 3);
        MixEdit[k] = Place(new QLineEdit(GroupBox1), name.constData(), x, top, 73, 21);
        const keld::MixValueInfo& value = keld::MixValues[k];
        Place(new QLabel(keld::CoreText(value.Caption), GroupBox1), (name + "Label").constData(), x,
              top - 16, 100, 14);
        Place(new QLabel(ToQString(value.Unit), GroupBox1), (name + "Unit").constData(), x,
              top + 24, 73, 14);
        MixEdit[k]->setFont(numberFont);
        MixEdit[k]->setReadOnly(true);
    }
    // The mixture enthalpy is counted from 25 ℃: said beside its caption.
    const QLabel* enthalpyCaption =
        GroupBox1->findChild<QLabel*>(QStringLiteral("LabeledEdit12Label"));
    const int captionEnd =
        left[4] + enthalpyCaption->fontMetrics().horizontalAdvance(enthalpyCaption->text()) + 6;
    EnthalpyBase = Place(new QLabel(tr("25 ℃基準"), GroupBox1), "LabeledEdit12Base", captionEnd, 88,
                         GroupBox1->width() - 8 - captionEnd, 14);
    EnthalpyBase->setToolTip(tr("25 ℃を基準（0）とした混合気のエンタルピです"));
    SpeedButton4 = FlatButton(GroupBox1, "SpeedButton4", tr("Clip&board"), 544, 40, 73, 25);
    SpeedButton5 = FlatButton(GroupBox1, "SpeedButton5", tr("Te&xt file"), 544, 104, 73, 25);
    SpeedButton7 = FlatButton(client, "SpeedButton7", tr("Flo&w prop."), 680, 407, 73, 25);
    SpeedButton8 = FlatButton(client, "SpeedButton8", tr("E&nthalpy"), 680, 471, 73, 25);
    connect(SpeedButton4, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TForm1::SpeedButton7Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TForm1::SpeedButton8Click);
}

void TForm1::PlaceControls() {
    const QSize extra =
        centralWidget()->size() - QSize(ClientWidth, ClientHeight - StatusBarHeight);
    const int right = std::max(extra.width(), 0);
    const int down = std::max(extra.height(), 0);
    // The grid and the panel share the extra height as they share the default one; both take
    // the extra width. In the panel, its six columns (five of fields, one of buttons) share the
    // width and its two rows the height.
    constexpr int GridHeight = 289, PanelHeight = 155;
    const int gridDown = down * GridHeight / (GridHeight + PanelHeight);
    const int panelDown = down - gridDown;
    const int column = right / 6;
    const int row = panelDown / 3;
    StringGrid1->setGeometry(248, 56, 513 + right, GridHeight + gridDown);
    MarkLegend->setGeometry(248, 347 + gridDown, 513 + right, 18);
    GroupBox1->setGeometry(8, 367 + gridDown, 649 + right, PanelHeight + panelDown);
    constexpr std::array<int, 5> left = {24, 126, 228, 330, 432};
    for (int k = 0; k < keld::MixPropCount; ++k) {
        const QPoint shift(column * (k / 2), row * (k % 2 + 1));
        const int x = left[k / 2];
        const int top = k % 2 == 0 ? 40 : 104;
        const QByteArray name = "LabeledEdit" + QByteArray::number(k + 3);
        MixEdit[k]->move(QPoint(x, top) + shift);
        for (const char* part : {"Label", "Unit"})
            if (auto* label = GroupBox1->findChild<QLabel*>(QString::fromLatin1(name + part)))
                label->move(QPoint(x, top + (part[0] == 'L' ? -16 : 24)) + shift);
    }
    // Beside the enthalpy's caption, wherever that went.
    if (const auto* caption = GroupBox1->findChild<QLabel*>(QStringLiteral("LabeledEdit12Label")))
        EnthalpyBase->move(caption->x() +
                               caption->fontMetrics().horizontalAdvance(caption->text()) + 6,
                           caption->y());
    SpeedButton4->move(544 + column * 5, 40 + row);
    SpeedButton5->move(544 + column * 5, 104 + row * 2);
    SpeedButton7->move(680 + right, 407 + gridDown + row);
    SpeedButton8->move(680 + right, 471 + gridDown + row * 2);
}

void TForm1::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setFixedHeight(StatusBarHeight);
    bar->setSizeGripEnabled(false);
    constexpr std::array<int, 3> width = {600, 100, 50};
    for (int k = 0; k < 3; ++k) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(k));
        // Fixed in both directions, so that a new text needs no layout pass.
        panel->setFixedSize(width[k], StatusBarHeight - 3);
        panel->setAlignment(k == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        bar->addWidget(panel);
        StatusPanel[k] = panel;
    }
}

void TForm1::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto addItem = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        // Each command gets its window with the part of the program that builds it.
        action->setEnabled(false);
        return action;
    };

    // Captions carry mnemonics: Alt+F, Alt+T and Alt+H open the menus, a letter runs an entry.
    QMenu* file = bar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("File1"));
    Preference1 = addItem(file, "Preference1", tr("&Preference..."));
    Preference1->setEnabled(true);
    connect(Preference1, &QAction::triggered, this, &TForm1::Preference1Click);
    file->addSeparator();
    Exit1 = addItem(file, "Exit1", tr("E&xit"));
    Exit1->setEnabled(true);
    Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);

    Edit1 = bar->addMenu(tr("編集(&E)"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Undo1 = addItem(Edit1, "Undo1", tr("元に戻す(&U)"));
    Undo1->setShortcut(QKeySequence::Undo);
    // In the whole window, where no text field takes the key for its own undo.
    addAction(Undo1);
    connect(Undo1, &QAction::triggered, this, &TForm1::Undo1Click);

    Tool1 = bar->addMenu(tr("&Tool"));
    Tool1->setObjectName(QStringLiteral("Tool1"));
    EnthalpyofWater1 = addItem(Tool1, "EnthalpyofWater1", tr("&Enthalpy of Water ..."));
    EnthalpyofWater1->setEnabled(true);
    Tsat1 = addItem(Tool1, "Tsat1", tr("T&sat ..."));
    Tool1->addSeparator();
    // The tools of the two buttons beside the mixture panel, enabled as they are.
    FlowProperty1 = addItem(Tool1, "FlowProperty1", tr("流れの物性(&F) ..."));
    HeatingDuty1 = addItem(Tool1, "HeatingDuty1", tr("加熱量(&D) ..."));
    connect(FlowProperty1, &QAction::triggered, this, &TForm1::SpeedButton7Click);
    connect(HeatingDuty1, &QAction::triggered, this, &TForm1::SpeedButton8Click);
    Tool1->addSeparator();
    PropertyChart1 = addItem(Tool1, "PropertyChart1", tr("&Property chart ..."));
    PropertyChart1->setEnabled(true);
    connect(PropertyChart1, &QAction::triggered, this, &TForm1::PropertyChart1Click);
    Combustion1 = addItem(Tool1, "Combustion1", tr("燃焼(&C) ..."));
    Combustion1->setEnabled(true);
    connect(Combustion1, &QAction::triggered, this, &TForm1::Combustion1Click);
    connect(Tool1, &QMenu::aboutToShow, this, &TForm1::Tool1Click);
    connect(EnthalpyofWater1, &QAction::triggered, this, &TForm1::EnthalpyofWater1Click);
    connect(Tsat1, &QAction::triggered, this, &TForm1::Tsat1Click);

    QMenu* help = bar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    HowtoUse1 = addItem(help, "HowtoUse1", tr("&How to Use ..."));
    TechnicalReport1 = addItem(help, "TechnicalReport1", tr("&Technical Report ..."));
    help->addSeparator();
    Version1 = addItem(help, "Version1", tr("&Version"));
    for (QAction* item : {HowtoUse1, TechnicalReport1, Version1})
        item->setEnabled(true);
    connect(HowtoUse1, &QAction::triggered, this, &TForm1::HowtoUse1Click);
    connect(TechnicalReport1, &QAction::triggered, this, &TForm1::TechnicalReport1Click);
    connect(Version1, &QAction::triggered, this, &TForm1::Version1Click);

    // F10 opens the first menu, as in the desktop's other programs; Qt has no such key itself.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this, file] { menuBar()->setActiveAction(file->menuAction()); });
}
