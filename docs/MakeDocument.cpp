// SPDX-License-Identifier: GPL-3.0-or-later
// keld-docgen: turns a Markdown source of docs/ into an A4 PDF. Placeholders "{{NAME arg}}" in
// the source are replaced by Markdown the program makes at build time: tables from the species
// table and the engine, worked examples computed by the tools' functions and shown in the
// windows' formats, the accuracy tables and figures against published reference values
// (AccuracyReport.h), and screenshots of the real windows taken offscreen. The pages are laid
// out here, so that no heading ends a page without its text.
//
// keld-docgen --source FILE.md --out FILE.PDF --lang en|ja [--references CSV] [--accuracy CSV]
#include "docs/AccuracyReport.h"
#include "docs/MarkdownText.h"
#include "driver/CalcDriver.h"
#include "engine/NumberText.h"
#include "engine/PropertyState.h"
#include "engine/Saturation.h"
#include "engine/SpeciesTable.h"
#include "main/AppWindows.h"
#include "main/UiLanguage.h"
#include "settings/ConfigData.h"
#include "settings/History.h"
#include "tools/FlowCalc.h"
#include "tools/HeatDuty.h"
#include "tools/WaterHeating.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>

#include <cmath>
#include <cstdio>
#include <map>
#include <new>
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
// Each shows its numbers as the window does: through the same text functions, or in the
// display formats of the built-in settings. Leading blanks of a fixed width are dropped.

//! A number text of the windows without the blanks of its format's width.
QString Shown(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
}

//! Air with amountH2O mol of water vapour per 100 mol at 1 atm and temperatureK.
keld::PropertyState ExampleState(double temperatureK, double amountH2O = 2) {
    static const keld::SpeciesSettings settings;
    keld::PerSpecies<double> amounts{};
    amounts[1] = 21;
    amounts[2] = 79;
    amounts[keld::H2OIndex] = amountH2O;
    keld::PropertyState state;
    if (keld::Calculate(state, settings, 101325.0, temperatureK, amounts).Code != keld::CalcOk)
        throw std::runtime_error("the example state failed");
    return state;
}

QString MixtureExampleText(const Options& o) {
    const keld::PropertyState s = ExampleState(273.15 + 100);
    const keld::ConfigData defaults;
    std::vector<QStringList> rows;
    for (const keld::MixValueInfo& v : keld::MixValues)
        rows.push_back({CoreCaption(v.Caption, o), QString::fromUtf8(v.Unit),
                        Shown(keld::FormatValue(defaults.MixPropFormat[v.FormatSlot],
                                                keld::MixValue(s, v), '.'))});
    return Table(Japanese(o) ? QStringList{"値", "単位", "結果"}
                             : QStringList{"Value", "Unit", "Result"},
                 rows);
}

//! The dew point [C] of the example, in the "Tsat ..." answer's precision, for the report.
QString DewExampleText() {
    const keld::PropertyState s = ExampleState(273.15 + 100);
    const std::optional<double> dew = keld::DewPoint(s);
    if (!dew)
        throw std::runtime_error("the example has no dew point");
    return Num(*dew, "%.6g");
}

//! The "Tsat ..." answer of the example as the window shows it; "frost": of air with 0.1 mol of
//! water vapour per 100 mol, whose dew point is a frost point.
QString TsatExampleText(const QString& arg, const Options& o) {
    const bool frost = arg == QLatin1String("frost");
    const keld::PropertyState s = ExampleState(273.15 + 25, frost ? 0.1 : 2);
    const std::optional<double> dew = keld::DewPoint(s);
    if (!dew || keld::IsFrostPoint(*dew) != frost)
        throw std::runtime_error("the Tsat example is not the kind it shows");
    return Shown(keld::DewPointMessage(s, '.', DocumentLanguage(o)));
}

QString FlowExampleText(const Options& o) {
    const keld::PropertyState s = ExampleState(273.15 + 100);
    keld::FlowTextInput input;
    input.FlowText = "0.05";
    input.FlowUnit = 0; // kg/s
    input.Shape = keld::FlowShape::CircularPipe;
    input.Dimension1Text = "50";
    input.SizeUnit = 2; // mm
    const keld::FlowTexts r = keld::FlowTextsOf(input, keld::FlowGasOf(s));
    if (r.Reason != keld::ToolBlank::None)
        throw std::runtime_error("the flow example failed");
    std::vector<QStringList> rows;
    for (std::size_t k = 0; k < keld::FlowResults.size(); ++k)
        rows.push_back({CoreCaption(keld::FlowResults[k].Caption, o),
                        QString::fromUtf8(keld::FlowResults[k].Unit), Shown(r.Results[k])});
    return Table(Japanese(o) ? QStringList{"結果", "単位", "値"}
                             : QStringList{"Result", "Unit", "Value"},
                 rows);
}

QString DutyExampleText() {
    static const keld::SpeciesSettings settings;
    const keld::PropertyState s = ExampleState(273.15 + 25);
    keld::HeatDutyStates states(s, settings);
    const keld::HeatDutyTexts r = keld::HeatDutyResultTexts(states, "1000", 1, "25", "300", '.');
    if (r.Reason != keld::ToolBlank::None || !r.LatentShown)
        throw std::runtime_error("the duty example failed");
    return Shown(r.Duty) + QStringLiteral(" W; ") + Shown(r.Latent) + QStringLiteral(" W");
}

QString WaterExampleText() {
    return Shown(keld::WaterHeatingText("1", 2, "25", "100", keld::WaterPhase::Vapour, '.'));
}

// ---- screenshots ---------------------------------------------------------------------------

//! Screenshots of the real windows in the document's language, taken once: the main window
//! after a calculation, its amounts editor, the total-amount dialog, the pages of the
//! preferences dialog with the methods and the formats, the three tool windows and the property
//! chart. Each becomes an image resource of the document.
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
        // The preferences dialog on two of its pages, found by name wherever they are placed.
        const std::pair<const char*, const char*> pages[] = {{"TabSheet2", "methods"},
                                                             {"TabSheet3", "formats"}};
        for (const auto& [page, name] : pages) {
            QTabWidget& tabs = *windows.Form10.PageControl1;
            QWidget* sheet = tabs.findChild<QWidget*>(QLatin1String(page));
            if (!sheet || tabs.indexOf(sheet) < 0)
                throw std::runtime_error(std::string("no preferences page ") + page);
            tabs.setCurrentWidget(sheet);
            shoot(windows.Form10, name);
        }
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
        else if (name == QLatin1String("TSAT_EXAMPLE"))
            out += TsatExampleText(arg, o);
        else if (name == QLatin1String("FLOW_EXAMPLE"))
            out += FlowExampleText(o);
        else if (name == QLatin1String("DUTY_EXAMPLE"))
            out += DutyExampleText();
        else if (name == QLatin1String("WATER_EXAMPLE"))
            out += WaterExampleText();
        else if (name == QLatin1String("ACCURACY_TABLE"))
            out += keld::docgen::AccuracyTablesText(References(o), o.Accuracy, DocumentLanguage(o));
        else if (name == QLatin1String("RANGE_TABLES"))
            out += keld::docgen::RangeTablesText(References(o), DocumentLanguage(o));
        else if (name == QLatin1String("ACCURACY_PLOT")) {
            const QString url = QStringLiteral("plot-%1.png").arg(arg);
            images->insert(url, keld::docgen::AccuracyFigure(References(o),
                                                             keld::docgen::PropertyNamed(arg),
                                                             DocumentLanguage(o)));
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

//! True for a character of Japanese text: the CJK symbols, kana and kanji, and the full-width
//! forms ("（", "："); not for Latin letters, digits or "℃".
bool IsJapaneseChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
           (u >= 0xFF00 && u <= 0xFFEF);
}

//! The source with the line breaks of its paragraphs removed where they fall between two
//! Japanese characters, the next line's indent with them: Markdown reads a break inside a
//! paragraph as a space, and Japanese text has none between its words. Headings, table rows and
//! indented code keep their lines.
QString JoinJapaneseLines(const QString& source) {
    QStringList lines = source.split(QLatin1Char('\n'));
    QString out;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QString line = lines[k];
        out += line;
        if (k + 1 == lines.size())
            break;
        const QString next = lines[k + 1];
        const qsizetype indent = next.indexOf(QRegularExpression(QStringLiteral("\\S")));
        const bool ownLine = line.startsWith(QLatin1Char('#')) ||
                             line.startsWith(QLatin1Char('|')) ||
                             line.startsWith(QLatin1String("    "));
        if (!ownLine && !line.isEmpty() && IsJapaneseChar(line.back()) && indent >= 0 &&
            IsJapaneseChar(next[indent]))
            lines[k + 1] = next.mid(indent);
        else
            out += QLatin1Char('\n');
    }
    return out;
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

bool StartsPage(const QTextBlock& block) {
    return block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

//! The page, from 0, that the first line of block is on in the laid out, paginated document.
//! The line counts, not the block: a line that would cross the foot of a page moves down to
//! the next one and leaves the block's top behind. Its middle, since a moved line may start a
//! fraction of a pixel above the page's top.
int PageOf(const QTextDocument& doc, const QTextBlock& block) {
    double y = doc.documentLayout()->blockBoundingRect(block).top();
    if (block.layout()->lineCount() > 0) {
        const QTextLine line = block.layout()->lineAt(0);
        y += line.y() + line.height() / 2;
    }
    return static_cast<int>(std::floor(y / doc.pageSize().height()));
}

//! Starts a new page at every heading that would otherwise end a page, its text on the next.
//! One heading at a time from the top, since each move shifts every page after it.
void KeepHeadingsWithText(QTextDocument& doc) {
    for (;;) {
        doc.documentLayout()->documentSize(); // the whole document laid out, every line placed
        bool moved = false;
        for (QTextBlock block = doc.begin(); block.isValid() && !moved; block = block.next()) {
            const QTextBlock next = block.next();
            if (block.blockFormat().headingLevel() == 0 || StartsPage(block) || !next.isValid() ||
                StartsPage(next) || PageOf(doc, next) == PageOf(doc, block))
                continue;
            QTextCursor cursor(block);
            QTextBlockFormat format = cursor.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(format);
            moved = true;
        }
        if (!moved)
            return;
    }
}

//! Lays the document out on the pages of writer with margins of 2 cm, keeps the headings with
//! their text, and paints the pages, each with its number at the right of the bottom margin.
void PrintPages(QTextDocument& doc, QPdfWriter& writer) {
    const double margin = 2.0 / 2.54 * writer.resolution();
    // Whole device pixels: the layout places the lines it moves to a new page at the page's
    // top in its own fixed-point numbers, which a fraction would leave a sliver above.
    const QSizeF body(std::floor(writer.width() - 2 * margin),
                      std::floor(writer.height() - 2 * margin));
    doc.documentLayout()->setPaintDevice(&writer);
    QTextFrameFormat root = doc.rootFrame()->frameFormat();
    root.setMargin(0);
    doc.rootFrame()->setFrameFormat(root);
    doc.setPageSize(body);
    KeepHeadingsWithText(doc);

    QPainter painter(&writer);
    const QFont font = doc.defaultFont();
    const QFontMetricsF metrics(font, &writer);
    for (int page = 0; page < doc.pageCount(); ++page) {
        if (page > 0 && !writer.newPage())
            throw std::runtime_error("cannot start page " + std::to_string(page + 1));
        const QRectF view(0, page * body.height(), body.width(), body.height());
        painter.save();
        painter.translate(margin, margin - view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        // Short of the next page's top, where its first line starts: the layout draws every
        // line that touches the clip, and that line would be in this page's text too.
        context.clip = view.adjusted(0, 0, 0, -0.5);
        context.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        const QString number = QString::number(page + 1);
        painter.setFont(font);
        painter.drawText(
            QPointF(margin + body.width() - metrics.horizontalAdvance(number),
                    margin + body.height() + metrics.ascent() + 5.0 * writer.resolution() / 72),
            number);
    }
    if (!painter.end())
        throw std::runtime_error("cannot write the pages");
}

void MakeDocument(const Options& o) {
    QFile file(o.Source);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + o.Source.toStdString());
    const QString source = JoinJapaneseLines(QString::fromUtf8(file.readAll()));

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
    // The whole sheet: PrintPages keeps the margins.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("keld-docgen"));
    const QString title = source.section('\n', 0, 0).remove(QRegularExpression("^#+\\s*"));
    writer.setTitle(title);
    PrintPages(doc, writer);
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
    try {
        QApplication app(argc, argv);
        MakeDocument(ParseOptions(QApplication::arguments()));
    } catch (const std::bad_alloc&) {
        std::fputs("keld-docgen: out of memory\n", stderr);
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "keld-docgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
