// keld-docgen: turns a Markdown source of docs/ into an A4 PDF. Placeholders "{{NAME arg}}" in
// the source are replaced by Markdown the program makes at build time: tables from the species
// table and the engine, worked examples computed by the tools' functions, the accuracy tables and
// figures against published reference values (AccuracyReport.h), and screenshots of the real
// windows taken offscreen.
//
// keld-docgen --source FILE.md --out FILE.PDF --lang en|ja [--references CSV] [--accuracy CSV]
#include "docs/AccuracyReport.h"
#include "docs/MarkdownText.h"
#include "driver/CalcDriver.h"
#include "engine/PropertyState.h"
#include "engine/Saturation.h"
#include "engine/SpeciesTable.h"
#include "main/AppWindows.h"
#include "main/UiLanguage.h"
#include "settings/History.h"
#include "tools/FlowCalc.h"
#include "tools/HeatDuty.h"
#include "tools/WaterHeating.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using keld::docgen::Num;
using keld::docgen::Table;

struct Options {
    QString Source;
    QString Out;
    QString Lang = QStringLiteral("en");
    QString References;
    QString Accuracy;
};

bool Japanese(const Options& o) {
    return o.Lang == QLatin1String("ja");
}

keld::Language DocumentLanguage(const Options& o) {
    return Japanese(o) ? keld::Language::Japanese : keld::Language::English;
}

//! A core text (a caption of the engine's tables) in the document's language.
QString CoreCaption(std::string_view text, const Options& o) {
    const std::string_view shown = keld::Translate(text, DocumentLanguage(o));
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

QString Name(int species) {
    return QString::fromUtf8(keld::SpeciesTable::ShortName(species));
}

// ---- tables from the species table -------------------------------------------------------

QString SpeciesTableText(const Options& o) {
    const QStringList header =
        Japanese(o) ? QStringList{"化学種", "分子量 [kg/kmol]", "臨界温度 [K]", "臨界圧力 [MPa]"}
                    : QStringList{"Species", "Molar mass [kg/kmol]", "Tc [K]", "Pc [MPa]"};
    std::vector<QStringList> rows;
    for (int i = 0; i < keld::SpeciesCount; ++i)
        rows.push_back({Name(i), Num(keld::SpeciesTable::MolarMass[i], "%.8g"),
                        Num(keld::SpeciesTable::CriticalTemperature[i], "%.6g"),
                        Num(keld::SpeciesTable::CriticalPressure[i], "%.6g")});
    return Table(header, rows);
}

QString CoefficientTableText(const QString& which, const Options& o) {
    const keld::PerSpecies<keld::Cubic>* table = nullptr;
    if (which == QLatin1String("cp"))
        table = &keld::SpeciesTable::CpCoef;
    else if (which == QLatin1String("conductivity"))
        table = &keld::SpeciesTable::ConductivityCoef;
    else if (which == QLatin1String("viscosity"))
        table = &keld::SpeciesTable::ViscosityCoef;
    else if (which == QLatin1String("enthalpy"))
        table = &keld::SpeciesTable::EnthalpyCoef;
    else
        throw std::runtime_error("unknown coefficient table " + which.toStdString());
    const QStringList header{Japanese(o) ? "化学種" : "Species", "a", "b", "c", "d"};
    std::vector<QStringList> rows;
    for (int i = 0; i < keld::SpeciesCount; ++i) {
        const keld::Cubic& c = (*table)[i];
        if (which == QLatin1String("enthalpy") && !keld::SpeciesTable::HasEnthalpyCorrelation(i))
            continue;
        rows.push_back({Name(i), Num(c[0], "%.10g"), Num(c[1], "%.10g"), Num(c[2], "%.10g"),
                        Num(c[3], "%.10g")});
    }
    return Table(header, rows);
}

QString MethodTableText(const Options& o) {
    const keld::SpeciesSettings settings;
    const QStringList header = Japanese(o) ? QStringList{"化学種", "比熱の方法", "エンタルピの方法"}
                                           : QStringList{"Species", "Heat capacity", "Enthalpy"};
    std::vector<QStringList> rows;
    for (int i = 0; i < keld::SpeciesCount; ++i) {
        const bool cpFromH = settings.SpecHeatMethod[i] == 0;
        const bool hFromCorrelation = settings.EnthalpyMethod[i] == 0;
        rows.push_back({Name(i),
                        Japanese(o) ? (cpFromH ? "0: エンタルピ式の微分" : "1: Cp 三次式")
                                    : (cpFromH ? "0: derivative of H" : "1: Cp cubic"),
                        Japanese(o) ? (hFromCorrelation ? "0: エンタルピ三次式" : "1: Cp の積分")
                                    : (hFromCorrelation ? "0: H cubic" : "1: integral of Cp")});
    }
    return Table(header, rows);
}

QString SaturationTableText(const Options& o) {
    const QStringList header = Japanese(o) ? QStringList{"温度 [℃]", "飽和圧力 [MPa]"}
                                           : QStringList{"t [C]", "psat [MPa]"};
    std::vector<QStringList> rows;
    for (int k = 0; k < keld::SaturationRowCount; ++k) {
        const keld::SaturationRow& r = keld::SaturationTable[k];
        if (k == 0 || k % 25 == 0 || k == keld::SaturationRowCount - 1)
            rows.push_back({Num(r.t, "%.6g"), Num(r.p, "%.6g")});
    }
    return Table(header, rows);
}

// ---- worked examples ----------------------------------------------------------------------

//! Air with 2 mol of water vapour per 100 mol at 1 atm and temperatureK.
keld::PropertyState ExampleState(double temperatureK) {
    static const keld::SpeciesSettings settings;
    keld::PerSpecies<double> amounts{};
    amounts[1] = 21;
    amounts[2] = 79;
    amounts[keld::H2OIndex] = 2;
    keld::PropertyState state;
    if (keld::Calculate(state, settings, 101325.0, temperatureK, amounts).Code != keld::CalcOk)
        throw std::runtime_error("the example state failed");
    return state;
}

QString MixtureExampleText(const Options& o) {
    const keld::PropertyState s = ExampleState(273.15 + 100);
    std::vector<QStringList> rows;
    for (const keld::MixValueInfo& v : keld::MixValues)
        rows.push_back({CoreCaption(v.Caption, o), QString::fromUtf8(v.Unit),
                        Num(keld::MixValue(s, v), "%.6g")});
    return Table(Japanese(o) ? QStringList{"値", "単位", "結果"}
                             : QStringList{"Value", "Unit", "Result"},
                 rows);
}

QString DewExampleText() {
    const keld::PropertyState s = ExampleState(273.15 + 100);
    const std::optional<double> dew = keld::DewPoint(s);
    if (!dew)
        throw std::runtime_error("the example has no dew point");
    return Num(*dew, "%.4g");
}

QString FlowExampleText(const Options& o) {
    const keld::PropertyState s = ExampleState(273.15 + 100);
    keld::FlowInput input;
    input.Flow = 0.05;
    input.FlowUnit = 0;
    input.Shape = keld::FlowShape::CircularPipe;
    input.Dimension1 = 50;
    input.SizeUnit = 2;
    const std::optional<keld::FlowResult> r = keld::CalcFlowProperty(input, keld::FlowGasOf(s));
    if (!r)
        throw std::runtime_error("the flow example failed");
    std::vector<QStringList> rows;
    for (const keld::FlowResultInfo& info : keld::FlowResults)
        rows.push_back({CoreCaption(info.Caption, o), QString::fromUtf8(info.Unit),
                        Num((*r).*info.Member, "%.4E")});
    return Table(Japanese(o) ? QStringList{"結果", "単位", "値"}
                             : QStringList{"Result", "Unit", "Value"},
                 rows);
}

QString DutyExampleText() {
    static const keld::SpeciesSettings settings;
    const keld::PropertyState s = ExampleState(273.15 + 25);
    keld::HeatDutyStates states(s, settings);
    const keld::HeatDutyResult r = keld::CalcHeatDuty(states, 1000, 1, 25, 300);
    if (r.Failed())
        throw std::runtime_error("the duty example failed");
    return Num(r.Duty, "%.4E") + QStringLiteral(" W; ") + Num(r.Latent, "%.4E") +
           QStringLiteral(" W");
}

QString WaterExampleText() {
    return Num(keld::CalcWaterHeating(1, 2, 25, 100, keld::WaterPhase::Vapour), "%.5E");
}

// ---- screenshots ---------------------------------------------------------------------------

//! Screenshots of the real windows in the document's language, taken once: the main window
//! after a calculation, its amounts editor, the total-amount dialog, the three tool windows and
//! the property chart. Each becomes an image resource of the document.
class Screenshots {
public:
    explicit Screenshots(keld::Language language)
        : Language(language) {}

    QImage Get(const QString& name) {
        if (Images.isEmpty())
            Take();
        if (!Images.contains(name))
            throw std::runtime_error("unknown screenshot " + name.toStdString());
        return Images.value(name);
    }

private:
    void Take() {
        // The windows read and write their files in a home of their own.
        QTemporaryDir home;
        for (const char* name :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            qputenv(name, home.path().toLocal8Bit());
        keld::RHistory entry;
        entry.Remembered = 1;
        entry.PressureText = "1";
        entry.PressureUnit = 1;
        entry.TemperatureText = "100";
        entry.TemperatureUnit = 0;
        entry.Amount = {"0", "21", "79", "0", "0", "2", "0", "0", "0", "0", "0", "0"};
        entry.Time = {2026, 12, 1, 10, 0, 0};
        QDir(home.path()).mkpath(QStringLiteral("Documents/KELD-2"));
        QFile history(home.path() + QStringLiteral("/Documents/KELD-2/history.txt"));
        if (!history.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the screenshot history");
        history.write(QByteArray::fromStdString(keld::WriteHistoryText({entry}, {})));
        history.close();

        // The translator of the language, as the program loads it at start.
        const auto translator = keld::InstallTranslator(Language);
        RAppWindows windows(Language);
        windows.Form1.show();
        QApplication::processEvents();
        Images.insert(QStringLiteral("main"), windows.Form1.grab().toImage());
        Images.insert(QStringLiteral("amounts"), windows.Form1.ValueListEditor1->grab().toImage());
        windows.Form2.adjustSize();
        Images.insert(QStringLiteral("total"), windows.Form2.grab().toImage());
        // The tool windows as they open on this calculation.
        const auto shoot = [this](QWidget& window, const char* name) {
            window.show();
            QApplication::processEvents();
            Images.insert(QLatin1String(name), window.grab().toImage());
            window.hide();
        };
        shoot(windows.Form7, "flow");
        shoot(windows.Form8, "duty");
        shoot(windows.Form9, "water");
        // The property chart of a flue gas as it opens: cp and conductivity from 300 to 1500 K.
        TForm1& main = windows.Form1;
        main.CalcReady = false;
        const std::pair<int, const char*> flueGas[] = {
            {2, "73"}, {4, "9"}, {keld::H2OIndex, "16"}, {1, "2"}};
        for (int i = 0; i < keld::SpeciesCount; ++i)
            main.SetAmountText(i, QStringLiteral("0"));
        for (const auto& [species, amount] : flueGas)
            main.SetAmountText(species, QString::fromLatin1(amount));
        main.CalcReady = true;
        main.DisplayProperty();
        windows.Form11.resize(900, 620);
        shoot(windows.Form11, "chart");
        windows.Form1.hide();
    }

    keld::Language Language;
    QHash<QString, QImage> Images;
};

//! The paragraph that {{NEW_PAGE}} leaves for BreakPages.
const QString NewPageMark = QStringLiteral("%%NEW-PAGE%%");

//! The reference values of --references, read once.
const keld::docgen::ReferenceFile& References(const Options& o) {
    static const keld::docgen::ReferenceFile refs = keld::docgen::ReadReferences(o.References);
    return refs;
}

// ---- the document --------------------------------------------------------------------------

//! The source with every placeholder replaced; the screenshots it names go into *images by
//! their file name, to become image resources once the Markdown is read.
QString Expand(const QString& source, const Options& o, QHash<QString, QImage>* images,
               Screenshots& shots) {
    static const QRegularExpression placeholder(
        QStringLiteral("\\{\\{([A-Z_]+)(?: ([a-z]+))?\\}\\}"));
    QString out;
    qsizetype last = 0;
    auto it = placeholder.globalMatch(source);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += source.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString name = m.captured(1);
        const QString arg = m.captured(2);
        if (name == QLatin1String("SPECIES_TABLE"))
            out += SpeciesTableText(o);
        else if (name == QLatin1String("COEF_TABLE"))
            out += CoefficientTableText(arg, o);
        else if (name == QLatin1String("METHOD_TABLE"))
            out += MethodTableText(o);
        else if (name == QLatin1String("SAT_TABLE"))
            out += SaturationTableText(o);
        else if (name == QLatin1String("MIX_EXAMPLE"))
            out += MixtureExampleText(o);
        else if (name == QLatin1String("DEW_EXAMPLE"))
            out += DewExampleText();
        else if (name == QLatin1String("FLOW_EXAMPLE"))
            out += FlowExampleText(o);
        else if (name == QLatin1String("DUTY_EXAMPLE"))
            out += DutyExampleText();
        else if (name == QLatin1String("WATER_EXAMPLE"))
            out += WaterExampleText();
        else if (name == QLatin1String("ACCURACY_TABLE"))
            out += keld::docgen::AccuracyTablesText(References(o), o.Accuracy);
        else if (name == QLatin1String("RANGE_TABLES"))
            out += keld::docgen::RangeTablesText(References(o));
        else if (name == QLatin1String("ACCURACY_PLOT")) {
            const QString url = QStringLiteral("plot-%1.png").arg(arg);
            images->insert(
                url, keld::docgen::AccuracyFigure(References(o), keld::docgen::PropertyNamed(arg)));
            out += QStringLiteral("![%1](%2)").arg(arg, url);
        } else if (name == QLatin1String("NEW_PAGE"))
            out += QStringLiteral("\n\n") + NewPageMark + QStringLiteral("\n\n");
        else if (name == QLatin1String("SHOT")) {
            const QString url = QStringLiteral("shot-%1.png").arg(arg);
            images->insert(url, shots.Get(arg));
            out += QStringLiteral("![%1](%2)").arg(arg, url);
        } else
            throw std::runtime_error("unknown placeholder " + name.toStdString());
    }
    return out + source.mid(last);
}

//! Starts a new page at each paragraph of NewPageMark, whose text is removed.
void BreakPages(QTextDocument& doc) {
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.text() != NewPageMark)
            continue;
        QTextCursor cursor(block);
        QTextBlockFormat format = cursor.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        format.setTopMargin(0);
        format.setBottomMargin(0);
        cursor.setBlockFormat(format);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

//! Narrows every image to the text width at most, keeping its proportions.
void FitImages(QTextDocument& doc, double widthLimit) {
    QTextCursor cursor(&doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            if (!format.isValid())
                continue;
            const QImage image =
                doc.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
            if (image.isNull() || image.width() <= widthLimit)
                continue;
            format.setWidth(widthLimit);
            format.setHeight(widthLimit * image.height() / image.width());
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

//! Thin ruled tables with some room around the text of each cell.
void FormatTables(QTextDocument& doc) {
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setCellPadding(4);
        format.setCellSpacing(0);
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setHeaderRowCount(1);
        // The full text width, so that no number is broken inside a cell.
        if (table->columns() > 3)
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setBorderCollapse(true);
        format.setBorderBrush(QColor(110, 110, 110));
        format.setBottomMargin(8);
        table->setFormat(format);
    }
}

void MakeDocument(const Options& o) {
    QFile file(o.Source);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + o.Source.toStdString());
    const QString source = QString::fromUtf8(file.readAll());

    QTextDocument doc;
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(10);
    doc.setDefaultFont(font);
    doc.setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; }"));
    Screenshots shots(DocumentLanguage(o));
    QHash<QString, QImage> images;
    const QString markdown = Expand(source, o, &images, shots);
    // Reading Markdown clears the resources: the images are added after it.
    doc.setMarkdown(markdown);
    for (auto it = images.cbegin(); it != images.cend(); ++it)
        doc.addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
    BreakPages(doc);
    FitImages(doc, 560);
    FormatTables(doc);

    QPdfWriter writer(o.Out);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // QTextDocument::print() keeps margins of 2 cm of its own, with the page number in the
    // bottom one.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("keld-docgen"));
    const QString title = source.section('\n', 0, 0).remove(QRegularExpression("^#+\\s*"));
    writer.setTitle(title);
    doc.print(&writer);
}

Options ParseOptions(const QStringList& args) {
    Options o;
    for (qsizetype k = 1; k + 1 < args.size(); k += 2) {
        const QString& key = args[k];
        const QString& value = args[k + 1];
        if (key == QLatin1String("--source"))
            o.Source = value;
        else if (key == QLatin1String("--out"))
            o.Out = value;
        else if (key == QLatin1String("--lang"))
            o.Lang = value;
        else if (key == QLatin1String("--references"))
            o.References = value;
        else if (key == QLatin1String("--accuracy"))
            o.Accuracy = value;
        else
            throw std::runtime_error("unknown option " + key.toStdString());
    }
    if (o.Source.isEmpty() || o.Out.isEmpty())
        throw std::runtime_error("usage: keld-docgen --source FILE.md --out FILE.PDF --lang en|ja "
                                 "[--references CSV --accuracy CSV]");
    return o;
}

} // namespace

int main(int argc, char* argv[]) {
    // The build has no display: the windows are drawn offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        MakeDocument(ParseOptions(QApplication::arguments()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "keld-docgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
