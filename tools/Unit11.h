// The property chart: one input of the main window swept over a range, the chosen mixture
// values drawn as curves over it and listed point by point, copied or saved as CSV or as a
// picture. A modeless window that follows the main window's runs; the numbers come from
// ChartSweep (PropertyChart.h), this window only moves them into its widgets and files.
#pragma once

#include "driver/Session.h"
#include "tools/PropertyChart.h"

#include <QDialog>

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
    //! The swept input: "Temperature", "Pressure", then "Amount" of each species.
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr; //!< unit of the swept temperature or pressure
    QLineEdit* Edit1 = nullptr;     //!< "From", in the unit of ComboBox2
    QLineEdit* Edit2 = nullptr;     //!< "To"
    QLineEdit* Edit3 = nullptr;     //!< "Points"
    QCheckBox* CheckBox1 = nullptr; //!< "Log scale": points spaced geometrically
    //! The mixture values, checked to be drawn; a value of a third unit cannot be checked.
    QListWidget* ListBox1 = nullptr;
    QChartView* Chart1 = nullptr;
    QLabel* Label1 = nullptr; //!< the point under the mouse
    QLabel* Label2 = nullptr; //!< why nothing is drawn
    QTableView* Table1 = nullptr;
    QPushButton* Button1 = nullptr; //!< "Copy"
    QPushButton* Button2 = nullptr; //!< "Save CSV ..."
    QPushButton* Button3 = nullptr; //!< "Save image ..."
    QPushButton* Button4 = nullptr; //!< "Close"

    //! A new sweep of the inputs on screen over the main window's last inputs, drawn and
    //! listed; an empty chart and the reason when the inputs do not make a sweep.
    void CalcChart();
    //! The main window ran: a new sweep while this window is shown.
    void MainInputChanged();
    //! "Copy": the table with its titles on the clipboard, TAB between cells.
    void Button1Click();
    //! "Save CSV ...": the sweep as CSV into a file the user names.
    void Button2Click();
    //! "Save image ...": the chart as PNG or SVG into a file the user names.
    void Button3Click();

    //! The sweep drawn and listed.
    const keld::ChartSweep& Sweep() const { return Points; }
    //! The pieces of the curve of value v (an index into the values drawn), in order; pieces
    //! beyond the sweep's gaps are empty.
    const std::vector<QLineSeries*>& Curve(int v) const { return Curves[v]; }
    QChart* Chart() const;
    //! The y axes: left and right; the right one is hidden while one unit is drawn.
    QValueAxis* YAxis(int a) const { return AxisY[a]; }
    QAbstractAxis* XAxis() const { return AxisX; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TableModel;

    void BuildInputs();
    void BuildChart();
    void ChooseVariable();
    //! The values checked in the list, in the list's order.
    std::vector<keld::SweepValue> CheckedValues() const;
    //! Enables the unchecked values the chart can still take.
    void ApplyValueChoice();
    //! Reads the request on screen; false with the reason in Label2 when it is not one.
    bool ReadRequest(keld::ChartRequest& request);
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
    keld::ChartSweep Points;
    TableModel* Model = nullptr;
    std::vector<std::vector<QLineSeries*>> Curves; //!< [value][piece]
    std::vector<keld::SweepValue> CurveValues;     //!< the values Curves draw
    bool CurvesLog = false;                        //!< whether AxisX is logarithmic
    std::pair<double, double> CurvesRange;         //!< the range of AxisX
    QAbstractAxis* AxisX = nullptr;
    QValueAxis* AxisY[2] = {};
    bool Filling = false; //!< set while the window writes its own inputs
};
