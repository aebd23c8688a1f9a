#include "editor/cataloguemodel.h"

#include <algorithm>

namespace beam {

namespace {

// One header per column of the table, the number column's first.
const char* const kHeaders[kCatalogueColumns] = {"№",    "Элемент", "q,кг/м", "Jx,см4", "Wx,см3", "Sx,см3", "tст,мм",
                                                 "h,мм", "b,мм",    "tf,мм",  "Iy,см4", "R,мм",   "z0,см"};

}  // namespace

TCatalogueModel::TCatalogueModel(char decSep, QObject* parent) : QAbstractTableModel(parent), document_(decSep) { }

int TCatalogueModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : document_.RowCount(); }

int TCatalogueModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kCatalogueColumns - 1;
}

QVariant TCatalogueModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return QString::fromStdString(document_.Text(index.row(), TableColumn(index.column())));
}

bool TCatalogueModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return false;
    if (document_.SetText(index.row(), TableColumn(index.column()), value.toString().toStdString()))
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags TCatalogueModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant TCatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return role == Qt::DisplayRole ? QVariant(QString::number(section + 1)) : QVariant();
    }
    if (role != Qt::DisplayRole || section < 0 || section >= columnCount()) return {};
    return Title(TableColumn(section));
}

QString TCatalogueModel::Title(int tableColumn) { return QString::fromUtf8(kHeaders[tableColumn]); }

void TCatalogueModel::InsertRow(int row)
{
    row = std::clamp(row, 0, rowCount());
    beginInsertRows({}, row, row);
    document_.InsertRow(row);
    endInsertRows();
    // The rows below have moved: their numbers change.
    emit headerDataChanged(Qt::Vertical, row, rowCount() - 1);
}

void TCatalogueModel::RemoveRow(int row)
{
    if (row < 0 || row >= rowCount()) return;
    if (rowCount() == 1) {
        document_.RemoveRow(row);
        emit dataChanged(index(0, 0), index(0, columnCount() - 1));
        return;
    }
    beginRemoveRows({}, row, row);
    document_.RemoveRow(row);
    endRemoveRows();
    if (row < rowCount()) emit headerDataChanged(Qt::Vertical, row, rowCount() - 1);
}

void TCatalogueModel::New()
{
    beginResetModel();
    document_.New();
    endResetModel();
}

TCatalogueReply TCatalogueModel::Open(const std::string& path)
{
    // A file that cannot be read changes nothing, and the view keeps its place.
    TCatalogueDocument probe = document_;
    TCatalogueReply reply = probe.Open(path);
    if (!reply.Done) return reply;
    beginResetModel();
    document_ = std::move(probe);
    endResetModel();
    return reply;
}

}  // namespace beam
