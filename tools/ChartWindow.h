// SPDX-License-Identifier: GPL-3.0-or-later
// The property chart: one input of the main window swept over a range, the chosen mixture
// values drawn as curves over it (dashed where a correlation is used outside its checked range)
// and listed point by point, copied or saved as CSV or as a picture. A modeless window that
// follows the main window's runs; the numbers come from ChartSweep (PropertyChart.h), swept away
// from the window's thread (ChartRunner.h), and this window only moves them into its widgets and
// files.
#pragma once

#include "settings/Session.h"
#include "tools/ChartRunner.h"
#include "tools/PropertyChart.h"

#include <QDialog>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QLineSeries;
class QListWidget;
class QPushButton;
class QTableView;
class QValueAxis;
class QAbstractAxis;

class TForm11 : public QDialog {
    Q_OBJECT

public:
    //! A window over parent that sweeps the session's inputs with its settings. The session
    //! must outlive the window.
    explicit TForm11(const keld::RSession& session, QWidget* parent = nullptr);
    ~TForm11() override;

    // ---- controls ----
    //! The swept input: "温度", "圧力", then the amount of each species.
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr; //!< unit of the swept temperature or pressure
    QLineEdit* Edit1 = nullptr;     //!< "始め", in the unit of ComboBox2
    QLineEdit* Edit2 = nullptr;     //!< "終わり"
    QLineEdit* Edit3 = nullptr;     //!< "点数"
    QCheckBox* CheckBox1 = nullptr; //!< "対数目盛": points spaced geometrically
    //! The mixture values, checked to be drawn; a value of a third unit cannot be checked.
    QListWidget* ListBox1 = nullptr;
    QChartView* Chart1 = nullptr;
    QLabel* Label1 = nullptr; //!< the point under the mouse
    QLabel* Label2 = nullptr; //!< why nothing is drawn
    QLabel* Label3 = nullptr; //!< what a dashed stretch means; shown while one is drawn
    QTableView* Table1 = nullptr;
    QPushButton* Button1 = nullptr; //!< "コピー"
    QPushButton* Button2 = nullptr; //!< "CSV保存..."
    QPushButton* Button3 = nullptr; //!< "画像保存..."
    QPushButton* Button4 = nullptr; //!< "閉じる"

    //! Reads the inputs on screen: the reason and an empty chart when they do not make a sweep,
    //! else a new sweep of them over the main window's last inputs, which is drawn and listed
    //! once it has ended (at once when the window opens).
    void CalcChart();
    //! The main window ran and read inputs, the numbers of its run (CalcOutcome::Inputs) in the
    //! units chosen (Pa or K where no unit was selected; empty when one of them was not a
    //! number): the sweeps go from them on, a new one at once while this window is shown.
    void MainInputChanged(const std::optional<keld::SweepInput>& inputs);
    //! "Copy": the table with its titles on the clipboard, TAB between cells.
    void Button1Click();
    //! "Save CSV ...": the sweep as CSV into a file the user names.
    void Button2Click();
    //! "Save image ...": the chart into a file the user names, as PNG, JPEG or SVG by the
    //! name's extension; another extension is refused with a message.
    void Button3Click();

    //! Whether a sweep of newer inputs than those drawn runs or waits.
    bool Sweeping() const { return Runner->Busy(); }
    //! The sweep drawn and listed.
    const keld::ChartSweep& Sweep() const { return Points; }
    //! The values drawn, in the order they were checked.
    const std::vector<keld::SweepValue>& Values() const { return CurveValues; }
    //! The stretches of the curve of value v (an index into the values drawn), in order, solid
    //! and dashed; stretches beyond those of the sweep are empty.
    const std::vector<QLineSeries*>& Curve(int v) const { return Curves[v]; }
    QChart* Chart() const;
    //! The y axes: left and right; the right one is hidden while one unit is drawn.
    QValueAxis* YAxis(int a) const { return AxisY[a]; }
    QAbstractAxis* XAxis() const { return AxisX; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TableModel;

    void BuildInputs();
    void BuildChart();
    void ChooseVariable();
    //! A value of the list checked or unchecked: kept in the order of checking.
    void ValueChecked(int row, bool checked);
    //! Enables the unchecked values the chart can still take.
    void ApplyValueChoice();
    //! Reads the request on screen; false with the reason in Label2 when it is not one.
    bool ReadRequest(keld::ChartRequest& request);
    //! A sweep ended: it becomes the one drawn and listed.
    void TakeSweep(keld::ChartResult& result);
    //! The table, the curves and the commands of the sweep drawn.
    void ShowSweep();
    //! Each column as wide as its title and its widest cell.
    void SizeColumns();
    //! Series and axes for the values and spacing of the sweep, made anew when those changed.
    void BuildCurves();
    void ShowCurves();
    void ShowPointAt(const QPointF& position);
    QString SweptTitle() const;
    //! The data folder, where the save dialogs open; empty before the main window was shown.
    QString DataFolder() const;
    //! Writes bytes to fileName through a temporary file; a message when that fails.
    void SaveFile(const QString& fileName, const QByteArray& bytes);

    const keld::RSession& Session;
    //! The main window's last inputs, as MainInputChanged gave them.
    std::optional<keld::SweepInput> Inputs;
    keld::RChartRunner* Runner = nullptr;
    keld::ChartSweep Points;
    std::vector<std::vector<std::string>> Shapes; //!< of the table's cells, per column
    std::vector<keld::SweepValue> Chosen;         //!< the values checked, in order of checking
    TableModel* Model = nullptr;
    std::vector<std::vector<QLineSeries*>> Curves; //!< [value][stretch]
    std::vector<keld::SweepValue> CurveValues;     //!< the values Curves draw
    bool CurvesLog = false;                        //!< whether AxisX is logarithmic
    std::pair<double, double> CurvesRange;         //!< the range of AxisX
    QAbstractAxis* AxisX = nullptr;
    QValueAxis* AxisY[2] = {};
    bool Filling = false; //!< set while the window writes its own inputs
};
