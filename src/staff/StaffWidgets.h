#pragma once
// Two helpers of the staff page: an editable combo that can be made read-only like an
// edit, and the model of the staff list (one row per person, any number of rows).

#include <QAbstractListModel>
#include <QComboBox>
#include <QString>
#include <vector>

class TComboEdit final : public QComboBox
{
    Q_OBJECT
    // Read under this name by the wheel's rule for read-only boxes.
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit TComboEdit(QWidget *parent = nullptr);

    // Read-only keeps the text visible and selectable but refuses typing and choosing.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly; }
    QString text() const { return currentText(); }
    void setText(const QString &text);
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool readOnly = false;
};

struct StaffListRow
{
    QString text;
    QString detail;
    QString staffID;
};

class TStaffListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int StaffIDRole = Qt::UserRole + 10;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void SetRows(std::vector<StaffListRow> rows);
    int Append(StaffListRow row);
    void Clear();
    void RemoveRow(int row);
    // The first row of that person; -1 when none.
    int FindStaff(const QString &staffID) const;
    const StaffListRow &Row(int row) const { return rows[size_t(row)]; }

private:
    std::vector<StaffListRow> rows;
};
