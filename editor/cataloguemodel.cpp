#include "editor/cataloguemodel.h"

#include <algorithm>

namespace beam {

namespace {

// One header per column, in the table's order.
const char* const kHeaders[kCatalogueColumns] = {"№",      "Элемент", "q,кг/м", "Jx,см4", "Wx,см3", "Sx,см3", "tст,мм",
                                                 "h,мм",   "b,мм",    "tf,мм",  "Iy,см4", "R,мм",   "z0,см"};

}  // namespace

TCatalogueModel::TCatalogueModel(char decSep, QObject* parent) : QAbstractTableModel(parent), document_(decSep)
{
}

int TCatalogueModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : document_.RowCount();
}

int TCatalogueModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kCatalogueColumns; }

QVariant TCatalogueModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return QString::fromStdString(document_.Text(index.row(), index.column()));
}

bool TCatalogueModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) || index.column() == 0)
        return false;
    if (document_.SetText(index.row(), index.column(), value.toString().toStdString()))
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags TCatalogueModel::flags(const QModelIndex& index) const
{
    // The number column is fixed: never current, never edited.
    if (!index.isValid() || index.column() == 0) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant TCatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= kCatalogueColumns) return {};
    return QString::fromUtf8(kHeaders[section]);
}

void TCatalogueModel::Renumber(int fromRow)
{
    if (fromRow < rowCount()) emit dataChanged(index(fromRow, 0), index(rowCount() - 1, 0), {Qt::DisplayRole});
}

void TCatalogueModel::InsertRow(int row)
{
    row = std::clamp(row, 0, rowCount());
    beginInsertRows({}, row, row);
    document_.InsertRow(row);
    endInsertRows();
    Renumber(row + 1);
}

void TCatalogueModel::RemoveRow(int row)
{
    if (row < 0 || row >= rowCount()) return;
    if (rowCount() == 1) {
        document_.RemoveRow(row);
        emit dataChanged(index(0, 0), index(0, kCatalogueColumns - 1));
        return;
    }
    beginRemoveRows({}, row, row);
    document_.RemoveRow(row);
    endRemoveRows();
    Renumber(row);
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
