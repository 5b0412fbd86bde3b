// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ChartWindow.h"

#include "driver/RangeWarning.h"
#include "engine/KeldError.h"
#include "engine/NumberText.h"
#include "platform/DataFolder.h"
#include "platform/QtText.h"
#include "platform/QtWindows.h"
#include "platform/TextFile.h"
#include "tools/ToolWindow.h"

#include <QAbstractTableModel>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageWriter>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QLocale>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QSvgGenerator>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

using keld::CoreText;
using keld::ToQString;
using keld::ToUtf8;

namespace {

constexpr int FixedColumns = keld::ChartFixedColumns;

// Defaults of each swept input: unit, from, to.
struct VariableDefault {
    int Unit;
    const char* From;
    const char* To;
};
constexpr VariableDefault TemperatureDefault{1, "300", "1500"}; // K
constexpr VariableDefault PressureDefault{1, "1", "10"};        // atm
constexpr VariableDefault AmountDefault{0, "0", "100"};

// One colour a value, the same for all stretches of its curve and whatever else is drawn.
const QColor CurveColours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28),
                               QColor(0x2c, 0xa0, 0x2c), QColor(0xff, 0x7f, 0x0e),
                               QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
                               QColor(0xe3, 0x77, 0xc2), QColor(0x7f, 0x7f, 0x7f),
                               QColor(0xbc, 0xbd, 0x22), QColor(0x17, 0xbe, 0xcf)};

void SetAxisTitle(QAbstractAxis* axis, const QString& title) {
    if (axis->titleText() != title)
        axis->setTitleText(title);
}

QString ValueTitle(const keld::SweepValue& value) {
    return CoreText(keld::ChartValueCaption(value)) + u' ' + ToQString(keld::SweepValueUnit(value));
}

//! The colour of a value: by the value itself, not by its place among those drawn.
QColor ValueColour(const keld::SweepValue& value) {
    const int slot = value.PerSpecies
                         ? keld::MixPropCount + value.Index * keld::SpeciesCount + value.Species
                         : value.Index;
    return CurveColours[slot % std::size(CurveColours)];
}

bool SameValue(const keld::SweepValue& a, const keld::SweepValue& b) {
    return a.PerSpecies == b.PerSpecies && a.Index == b.Index && a.Species == b.Species;
}

//! The numbers of the axes in the user's decimal separator, without group separators, as the
//! table shows them.
QLocale NumberLocale(char decimalSeparator) {
    QLocale locale = decimalSeparator == ',' ? QLocale(QLocale::German) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

constexpr QRgb NoValuesTint = qRgb(0xff, 0xe4, 0xe1);
constexpr QRgb OutOfRangeTint = qRgb(0xff, 0xf4, 0xc2);

} // namespace

// The sweep's points as rows: the swept input, the code, the saturation flag and the values in
// the display formats; the rows without values tinted.
class TForm11::TableModel : public QAbstractTableModel {
public:
    TableModel(const TForm11& form, QObject* parent)
        : QAbstractTableModel(parent)
        , Form(form) {}

    //! The sweep changed: rows and columns read anew.
    void Reset(QStringList titles) {
        beginResetModel();
        Titles = std::move(titles);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(Form.Points.Points());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(Titles.size());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal)
            return section < Titles.size() ? Titles[section] : QString();
        return section + 1;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const keld::ChartSweep& sweep = Form.Points;
        const int k = index.row();
        switch (role) {
        case Qt::DisplayRole:
            return Text(k, index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            if (!sweep.HasValues(k))
                return QColor(NoValuesTint);
            if (sweep.OutOfRange(k))
                return QColor(OutOfRangeTint);
            return {};
        case Qt::ToolTipRole:
            if (sweep.Row(k).Code != keld::CalcOk)
                return CoreText(keld::StatusText(sweep.Row(k).Code));
            if (sweep.OutOfRange(k))
                return OutOfRangeTip(k);
            return {};
        default:
            return {};
        }
    }

    //! The text of a cell as the table shows it.
    QString Text(int k, int column) const {
        return ToQString(keld::ChartCellText(Form.Points, k, column, Form.Session.Config,
                                             Form.Session.Separators.Decimal));
    }

    //! What marks point k: the range text and the properties out of range, "cp:N2, ...".
    QString OutOfRangeTip(int k) const {
        QStringList keys;
        for (const std::string& key : Form.Points.OutOfRangeKeysAt(k))
            keys << ToQString(key);
        return CoreText(keld::OutOfRangeStatusText) + QStringLiteral(" (") +
               keys.join(QStringLiteral(", ")) + u')';
    }

    QStringList Titles;

private:
    const TForm11& Form;
};

TForm11::TForm11(const keld::RSession& session, QWidget* parent)
    : QDialog(parent)
    , Session(session) {
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(tr("物性値グラフ"));
    if (parent)
        setFont(parent->font());
    setModal(false);
    setSizeGripEnabled(true);

    Runner = new keld::RChartRunner([this](keld::ChartResult& result) { TakeSweep(result); }, this);
    auto* layout = new QVBoxLayout(this);
    BuildInputs();
    BuildChart();

    Table1 = new QTableView(this);
    Table1->setObjectName(QStringLiteral("Table1"));
    Model = new TableModel(*this, this);
    Table1->setModel(Model);
    Table1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    Table1->setSelectionMode(QAbstractItemView::ContiguousSelection);

    auto* plots = new QSplitter(Qt::Vertical, this);
    auto* chartBox = new QWidget(plots);
    auto* chartLayout = new QVBoxLayout(chartBox);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(Chart1, 1);
    chartLayout->addWidget(Label3);
    chartLayout->addWidget(Label1);
    plots->addWidget(chartBox);
    plots->addWidget(Table1);
    plots->setStretchFactor(0, 3);
    plots->setStretchFactor(1, 2);

    auto* middle = new QHBoxLayout;
    middle->addWidget(ListBox1);
    middle->addWidget(plots, 1);

    auto* inputs = new QHBoxLayout;
    auto addLabelled = [this, inputs](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        inputs->addWidget(label);
        inputs->addWidget(field);
    };
    addLabelled(tr("変数(&V)"), ComboBox1);
    inputs->addWidget(ComboBox2);
    addLabelled(tr("始め(&F)"), Edit1);
    addLabelled(tr("終わり(&T)"), Edit2);
    addLabelled(tr("点数(&P)"), Edit3);
    inputs->addWidget(CheckBox1);
    inputs->addStretch(1);

    auto* commands = new QHBoxLayout;
    commands->addWidget(Label2, 1);
    Button1 = new QPushButton(tr("コピー(&C)"), this);
    Button2 = new QPushButton(tr("CSV保存(&V)..."), this);
    Button3 = new QPushButton(tr("画像保存(&I)..."), this);
    Button4 = new QPushButton(tr("閉じる"), this);
    int k = 1;
    for (QPushButton* button : {Button1, Button2, Button3, Button4}) {
        button->setObjectName(QStringLiteral("Button%1").arg(k++));
        button->setAutoDefault(false);
        // Never narrower than its text and the style's margin on either side.
        const int text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        button->setMinimumWidth(
            std::max(button->sizeHint().width(),
                     text + 2 * style()->pixelMetric(QStyle::PM_ButtonMargin) + 4));
        commands->addWidget(button);
    }
    connect(Button1, &QPushButton::clicked, this, &TForm11::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm11::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm11::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &QDialog::close);

    layout->addLayout(inputs);
    layout->addLayout(middle, 1);
    layout->addLayout(commands);
    resize(980, 680);

    Filling = true;
    ChooseVariable();
    Filling = false;
    ApplyValueChoice();
}

TForm11::~TForm11() = default;

void TForm11::BuildInputs() {
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItem(CoreText(keld::ChartVariableNames[0]));
    ComboBox1->addItem(CoreText(keld::ChartVariableNames[1]));
    for (int i = 0; i < keld::SpeciesCount; ++i)
        ComboBox1->addItem(
            CoreText(keld::ChartVariableNames[2]).arg(ToQString(keld::SpeciesTable::ShortName(i))));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setMinimumContentsLength(7);

    auto makeEdit = [this](const char* name, int width) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAlignment(Qt::AlignRight);
        edit->setFixedWidth(width);
        connect(edit, &QLineEdit::textChanged, this, &TForm11::CalcChart);
        return edit;
    };
    Edit1 = makeEdit("Edit1", 90);
    Edit2 = makeEdit("Edit2", 90);
    Edit3 = makeEdit("Edit3", 70);
    CheckBox1 = new QCheckBox(tr("対数目盛(&L)"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    for (const keld::MixValueInfo& value : keld::MixValues) {
        auto* item = new QListWidgetItem(ValueTitle({false, static_cast<int>(value.Id), 0}));
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        const bool drawn =
            value.Id == keld::MixValueId::Cp || value.Id == keld::MixValueId::Conductivity;
        item->setCheckState(drawn ? Qt::Checked : Qt::Unchecked);
        ListBox1->addItem(item);
        if (drawn)
            Chosen.push_back({false, static_cast<int>(value.Id), 0});
    }
    ListBox1->setFixedWidth(ListBox1->sizeHintForColumn(0) + 2 * ListBox1->frameWidth() + 8);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        Filling = true;
        ChooseVariable();
        Filling = false;
        CalcChart();
    });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TForm11::CalcChart);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm11::CalcChart);
    connect(ListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (Filling)
            return;
        ValueChecked(ListBox1->row(item), item->checkState() == Qt::Checked);
        ApplyValueChoice();
        CalcChart();
    });
}

void TForm11::BuildChart() {
    auto* chart = new QChart;
    chart->setObjectName(QStringLiteral("Chart"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setLocalizeNumbers(true);
    chart->setLocale(NumberLocale(Session.Separators.Decimal));
    Chart1 = new QChartView(chart, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setMinimumSize(480, 300);
    Chart1->setMouseTracking(true);
    Chart1->viewport()->setMouseTracking(true);
    Chart1->viewport()->installEventFilter(this);

    for (int a = 0; a < 2; ++a) {
        AxisY[a] = new QValueAxis(chart);
        AxisY[a]->setObjectName(QStringLiteral("AxisY%1").arg(a + 1));
        AxisY[a]->setLabelFormat(QStringLiteral("%.4g"));
        chart->addAxis(AxisY[a], a == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QPalette palette = Label2->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    Label2->setPalette(palette);
    Label3 = new QLabel(tr("破線：相関式の確認範囲外の温度"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();
}

QChart* TForm11::Chart() const {
    return Chart1->chart();
}

void TForm11::ChooseVariable() {
    const int variable = ComboBox1->currentIndex();
    const VariableDefault& defaults = variable == 0   ? TemperatureDefault
                                      : variable == 1 ? PressureDefault
                                                      : AmountDefault;
    ComboBox2->clear();
    if (variable == 0)
        keld::FillList(ComboBox2, keld::TemperatureUnitNames);
    else if (variable == 1)
        keld::FillList(ComboBox2, keld::PressureUnitNames);
    ComboBox2->setEnabled(variable < 2);
    ComboBox2->setCurrentIndex(variable < 2 ? defaults.Unit : -1);
    const QChar sep = QLatin1Char(Session.Separators.Decimal);
    Edit1->setText(QString::fromLatin1(defaults.From).replace(u'.', sep));
    Edit2->setText(QString::fromLatin1(defaults.To).replace(u'.', sep));
    if (Edit3->text().isEmpty())
        Edit3->setText(QStringLiteral("121"));
}

void TForm11::ValueChecked(int row, bool checked) {
    const keld::SweepValue value{false, row, 0};
    const auto at = std::find_if(Chosen.begin(), Chosen.end(), [&value](const keld::SweepValue& v) {
        return SameValue(v, value);
    });
    if (checked && at == Chosen.end())
        Chosen.push_back(value);
    else if (!checked && at != Chosen.end())
        Chosen.erase(at);
}

void TForm11::ApplyValueChoice() {
    Filling = true;
    for (int k = 0; k < ListBox1->count(); ++k) {
        QListWidgetItem* item = ListBox1->item(k);
        const bool enabled =
            item->checkState() == Qt::Checked || keld::ChartTakes(Chosen, {false, k, 0});
        item->setFlags(enabled ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled
                               : Qt::ItemIsUserCheckable);
        item->setToolTip(enabled ? QString() : tr("二つの単位までしか描けません"));
    }
    Filling = false;
}

bool TForm11::ReadRequest(keld::ChartRequest& request) {
    const char sep = Session.Separators.Decimal;
    const int variable = ComboBox1->currentIndex();
    keld::SweepRange& range = request.Range;
    range.Variable = variable == 0   ? keld::SweepVariable::Temperature
                     : variable == 1 ? keld::SweepVariable::Pressure
                                     : keld::SweepVariable::Amount;
    range.Species = std::max(variable - 2, 0);
    range.Spacing =
        CheckBox1->isChecked() ? keld::SweepSpacing::Logarithmic : keld::SweepSpacing::Linear;
    request.Unit = std::max(ComboBox2->currentIndex(), 0);
    request.Values = Chosen;

    double points = 0;
    if (!keld::TryParseNumber(ToUtf8(Edit1->text()), sep, range.Start) ||
        !keld::TryParseNumber(ToUtf8(Edit2->text()), sep, range.Stop) ||
        !keld::TryParseNumber(ToUtf8(Edit3->text()), sep, points)) {
        Label2->setText(tr("範囲と点数を数値で入力して下さい"));
        return false;
    }
    range.Points = points >= 0 && points <= static_cast<double>(keld::MaxChartPoints) + 1 &&
                           points == std::floor(points)
                       ? static_cast<std::int64_t>(points)
                       : 0;
    switch (keld::CheckChartRequest(request)) {
    case keld::ChartRequestError::None:
        break;
    case keld::ChartRequestError::TooFewPoints:
    case keld::ChartRequestError::TooManyPoints:
        Label2->setText(tr("点数は2から%1までの整数で入力して下さい").arg(keld::MaxChartPoints));
        return false;
    case keld::ChartRequestError::NotFinite:
        Label2->setText(tr("範囲と点数を数値で入力して下さい"));
        return false;
    case keld::ChartRequestError::LogThroughZero:
        Label2->setText(tr("対数目盛では始めと終わりを同じ符号の0でない値にして下さい"));
        return false;
    }
    if (!Inputs) {
        Label2->setText(tr("メイン画面の入力が数値ではありません"));
        return false;
    }
    Label2->clear();
    return true;
}

void TForm11::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // The window opens on the chart of its inputs, not on an empty one.
    CalcChart();
    Runner->Finish();
}

void TForm11::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        Runner->Cancel();
}

void TForm11::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The points drawn of a long curve depend on the chart's width.
    if (Points.Points() > 0)
        ShowCurves();
}

void TForm11::MainInputChanged(const std::optional<keld::SweepInput>& inputs) {
    Inputs = inputs;
    if (isVisible())
        CalcChart();
}

void TForm11::CalcChart() {
    if (Filling || !isVisible())
        return;
    keld::ChartRequest request;
    if (!ReadRequest(request)) {
        Runner->Cancel();
        Points.Clear();
        Shapes.clear();
        ShowSweep();
        return;
    }
    keld::ChartJob job;
    job.Request = std::move(request);
    job.Input = *Inputs;
    job.Settings = Session.Config;
    job.DecimalSeparator = Session.Separators.Decimal;
    Runner->Start(std::move(job));
}

void TForm11::TakeSweep(keld::ChartResult& result) {
    Points = std::move(result.Sweep);
    Shapes = std::move(result.Shapes);
    ShowSweep();
}

void TForm11::ShowSweep() {
    QStringList titles = {SweptTitle(), tr("コード"), tr("H2O飽和超過")};
    for (const keld::SweepValue& value : Points.Request().Values)
        titles.append(ValueTitle(value));
    Model->Reset(titles);
    SizeColumns();
    BuildCurves();
    ShowCurves();
    Label1->clear();
    for (QPushButton* button : {Button1, Button2, Button3})
        button->setEnabled(Points.Points() > 0);
}

void TForm11::SizeColumns() {
    QHeaderView* header = Table1->horizontalHeader();
    const QFontMetrics cells(Table1->font());
    // The shapes write every digit as '0': measured with the font's widest digit instead.
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (cells.horizontalAdvance(QChar(digit)) > cells.horizontalAdvance(widest))
            widest = QChar(digit);
    // The style's margin on either side of a cell's text, and the grid line.
    const int margin = 2 * (Table1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 4;
    const QStringList& titles = Model->Titles;
    for (int column = 0; column < titles.size(); ++column) {
        int width = std::max(header->defaultSectionSize(),
                             header->fontMetrics().horizontalAdvance(titles[column]) + 16);
        if (column < static_cast<int>(Shapes.size()))
            for (const std::string& shape : Shapes[column])
                width = std::max(width,
                                 cells.horizontalAdvance(ToQString(shape).replace(u'0', widest)) +
                                     margin);
        header->resizeSection(column, width);
    }
}

QString TForm11::SweptTitle() const {
    const keld::ChartRequest& request = Points.Request();
    if (request.Range.Variable == keld::SweepVariable::Amount)
        return ComboBox1->itemText(2 + request.Range.Species);
    return ComboBox1->itemText(static_cast<int>(request.Range.Variable)) + u' ' +
           ToQString(keld::ChartSweptUnit(request));
}

void TForm11::BuildCurves() {
    const keld::ChartRequest& request = Points.Request();
    // A logarithmic axis shows only positive values.
    const bool log = request.Range.Spacing == keld::SweepSpacing::Logarithmic &&
                     request.Range.Start > 0 && request.Range.Stop > 0;
    const bool same = AxisX && log == CurvesLog &&
                      std::equal(CurveValues.begin(), CurveValues.end(), request.Values.begin(),
                                 request.Values.end(), SameValue);
    if (same)
        return;

    QChart* chart = Chart();
    chart->removeAllSeries();
    Curves.clear();
    if (AxisX) {
        chart->removeAxis(AxisX);
        delete AxisX;
    }
    if (log) {
        auto* axis = new QLogValueAxis;
        axis->setLabelFormat(QStringLiteral("%g"));
        axis->setMinorTickCount(-1);
        AxisX = axis;
    } else {
        auto* axis = new QValueAxis;
        axis->setLabelFormat(QStringLiteral("%.4g"));
        AxisX = axis;
    }
    AxisX->setObjectName(QStringLiteral("AxisX"));
    chart->addAxis(AxisX, Qt::AlignBottom);
    CurvesLog = log;
    CurvesRange = {};
    CurveValues = request.Values;
    Curves.resize(CurveValues.size());
}

void TForm11::ShowCurves() {
    QChart* chart = Chart();
    const std::vector<int> axisOf = keld::ChartAxisOf(CurveValues);
    // Beyond four points a pixel column a long curve is drawn through its extremes only.
    const int columns = std::max(Chart1->viewport()->width(), 100);
    double low[2] = {std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::infinity()};
    double high[2] = {-low[0], -low[1]};
    QString axisTitle[2];
    bool dashed = false;

    for (size_t v = 0; v < CurveValues.size(); ++v) {
        const int a = axisOf[v];
        if (a < 0)
            continue;
        const std::vector<keld::ChartPiece> pieces = Points.Points() > 0
                                                         ? Points.Pieces(static_cast<int>(v))
                                                         : std::vector<keld::ChartPiece>{};
        std::vector<QLineSeries*>& curve = Curves[v];
        const QColor colour = ValueColour(CurveValues[v]);
        while (curve.size() < std::max<size_t>(pieces.size(), 1)) {
            auto* series = new QLineSeries;
            series->setName(ValueTitle(CurveValues[v]));
            series->setPen(QPen(colour, 2));
            chart->addSeries(series);
            series->attachAxis(AxisX);
            series->attachAxis(AxisY[a]);
            // One legend entry a value: its first stretch.
            if (!curve.empty())
                for (QLegendMarker* marker : chart->legend()->markers(series))
                    marker->setVisible(false);
            curve.push_back(series);
        }
        for (size_t s = 0; s < curve.size(); ++s) {
            QList<QPointF> points;
            const bool out = s < pieces.size() && pieces[s].OutOfRange;
            if (s < pieces.size()) {
                const std::vector<std::int64_t> drawn = keld::ChartDrawnPoints(
                    Points, static_cast<int>(v), pieces[s], columns, CurvesLog);
                points.reserve(static_cast<qsizetype>(drawn.size()));
                for (std::int64_t k : drawn) {
                    const double y = Points.Value(static_cast<int>(v), k);
                    points.append(QPointF(Points.Row(k).Swept, y));
                    low[a] = std::min(low[a], y);
                    high[a] = std::max(high[a], y);
                }
                dashed = dashed || out;
            }
            const QPen pen(colour, 2, out ? Qt::DashLine : Qt::SolidLine);
            if (curve[s]->pen() != pen)
                curve[s]->setPen(pen);
            curve[s]->replace(points);
        }
        const QString caption = CoreText(keld::ChartValueCaption(CurveValues[v]));
        axisTitle[a] =
            axisTitle[a].isEmpty() ? caption : axisTitle[a] + QStringLiteral(", ") + caption;
    }
    Label3->setVisible(dashed);

    for (int a = 0; a < 2; ++a) {
        QValueAxis* axis = AxisY[a];
        const bool used = low[a] <= high[a];
        axis->setVisible(used || a == 0);
        if (!used) {
            SetAxisTitle(axis, QString());
            continue;
        }
        for (size_t v = 0; v < CurveValues.size(); ++v)
            if (axisOf[v] == a) {
                axisTitle[a] += u' ' + ToQString(keld::SweepValueUnit(CurveValues[v]));
                break;
            }
        SetAxisTitle(axis, axisTitle[a]);
        // Set only when it changes: each new range lays out every curve anew.
        const keld::AxisRange range = keld::NiceAxisRange(low[a], high[a]);
        if (axis->min() != range.Min || axis->max() != range.Max)
            axis->setRange(range.Min, range.Max);
        if (axis->tickCount() != range.TickCount)
            axis->setTickCount(range.TickCount);
    }

    const keld::ChartRequest& request = Points.Request();
    if (Points.Points() > 0) {
        const double from = std::min(request.Range.Start, request.Range.Stop);
        const double to = std::max(request.Range.Start, request.Range.Stop);
        if (CurvesRange != std::pair(from, to)) {
            AxisX->setRange(from, to);
            // The ends stay where the sweep ends; the ticks between them on round steps.
            if (auto* axis = qobject_cast<QValueAxis*>(AxisX)) {
                const keld::AxisTicks ticks = keld::NiceAxisTicks(from, to);
                axis->setTickType(QValueAxis::TicksDynamic);
                axis->setTickAnchor(ticks.Anchor);
                axis->setTickInterval(ticks.Interval);
            }
        }
        CurvesRange = {from, to};
    }
    SetAxisTitle(AxisX, SweptTitle());
}

void TForm11::ShowPointAt(const QPointF& position) {
    QLineSeries* anchor = nullptr;
    for (const auto& curve : Curves)
        if (!curve.empty()) {
            anchor = curve.front();
            break;
        }
    if (!anchor || Points.Points() == 0 || !Chart()->plotArea().contains(position)) {
        Label1->clear();
        return;
    }
    const double x = Chart()->mapToValue(position, anchor).x();
    const std::int64_t k = Points.NearestPoint(x);
    QString text = Model->Titles.value(0) + QStringLiteral(" = ") + Model->Text(int(k), 0);
    if (!Points.HasValues(k)) {
        text += QStringLiteral("   ") + (Points.Row(k).Code != keld::CalcOk
                                             ? CoreText(keld::StatusText(Points.Row(k).Code))
                                             : tr("水蒸気が飽和しています"));
    } else {
        for (size_t v = 0; v < CurveValues.size(); ++v)
            text += QStringLiteral("   ") + Model->Titles.value(FixedColumns + int(v)) +
                    QStringLiteral(" = ") + Model->Text(int(k), FixedColumns + int(v)).trimmed();
        if (Points.OutOfRange(k))
            text += QStringLiteral("   ") + Model->OutOfRangeTip(int(k));
    }
    Label1->setText(text);
}

bool TForm11::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Chart1->viewport() && event->type() == QEvent::MouseMove)
        ShowPointAt(Chart1->mapToScene(static_cast<QMouseEvent*>(event)->position().toPoint()));
    return QDialog::eventFilter(watched, event);
}

void TForm11::Button1Click() {
    // What is copied and saved is the sweep of the inputs on screen.
    Runner->Finish();
    const QString header = Model->Titles.join(u'\t') + u'\n';
    QGuiApplication::clipboard()->setText(
        header + ToQString(keld::ChartClipboardRows(Points, Session.Separators.Decimal)));
}

QString TForm11::DataFolder() const {
    return Session.Paths.ConfigFile.empty()
               ? QString()
               : keld::FromFsPath(Session.Paths.ConfigFile.parent_path());
}

void TForm11::SaveFile(const QString& fileName, const QByteArray& bytes) {
    bool written = false;
    std::string reason;
    try {
        written =
            keld::ReplaceFile(keld::ToFsPath(fileName),
                              std::string_view(bytes.constData(), size_t(bytes.size())), reason);
    } catch (const keld::FileError& e) {
        written = false;
        reason = e.what();
    }
    // The usual line, then the file and the system's reason.
    if (!written)
        keld::ShowMessage(this, tr("ファイル出力時にエラーが起こりました") + u'\n' +
                                    QDir::toNativeSeparators(fileName) + u'\n' +
                                    QString::fromUtf8(reason));
}

void TForm11::Button2Click() {
    Runner->Finish();
    const QString fileName = keld::AskSaveFileName(this, "SaveDialog1", {tr("CSVファイル (*.csv)")},
                                                   DataFolder(), QStringLiteral("chart.csv"));
    if (fileName.isEmpty())
        return;
    const std::string text = keld::ChartCsvText(Points);
    SaveFile(fileName, QByteArray(text.data(), qsizetype(text.size())));
}

void TForm11::Button3Click() {
    Runner->Finish();
    // The Qt of the Windows build is made without JPEG: there the dialog offers PNG and SVG.
    const bool jpeg = QImageWriter::supportedImageFormats().contains("jpeg");
    QStringList filters{tr("PNG画像 (*.png)")};
    if (jpeg)
        filters.append(tr("JPEG画像 (*.jpg *.jpeg)"));
    filters.append(tr("SVG画像 (*.svg)"));
    const QString fileName = keld::AskSaveFileName(this, "SaveDialog2", filters, DataFolder(),
                                                   QStringLiteral("chart.png"));
    if (fileName.isEmpty())
        return;
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const char* format = suffix == u"png"                        ? "PNG"
                         : suffix == u"jpg" || suffix == u"jpeg" ? "JPEG"
                         : suffix == u"svg"                      ? "SVG"
                                                                 : nullptr;
    if (format && qstrcmp(format, "JPEG") == 0 && !jpeg) {
        keld::ShowMessage(this,
                          tr("この版は JPEG を書けません（JPEG を含まない Qt で作られています）") +
                              u'\n' + tr("画像は名前の拡張子が .png か .svg で保存して下さい"));
        return;
    }
    if (!format || (qstrcmp(format, "SVG") != 0 && !QImageWriter::supportedImageFormats().contains(
                                                       QByteArray(format).toLower()))) {
        keld::ShowMessage(
            this, jpeg ? tr("画像は名前の拡張子が .png、.jpg、.svg のどれかで保存して下さい")
                       : tr("画像は名前の拡張子が .png か .svg で保存して下さい"));
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (qstrcmp(format, "SVG") == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(Chart1->size());
        svg.setViewBox(QRect(QPoint(0, 0), Chart1->size()));
        svg.setTitle(windowTitle());
        QPainter painter(&svg);
        Chart1->render(&painter);
        painter.end();
    } else {
        Chart1->grab().toImage().save(&buffer, format);
    }
    buffer.close();
    SaveFile(fileName, bytes);
}
