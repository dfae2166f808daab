/*
 * Passes the ordering work to CNodeOrder and supplies its name comparison: a case-insensitive
 * collator for Qt's default locale. Every sort, numbering, move and drop position is computed
 * there; this file only converts the strings and collates them.
 */
#include "mainwindow/tree/Sorter.h"

#include <QCollator>

#include "model/project/tree/NodeOrder.h"
#include "model/project/tree/NodeTree.h"

namespace glx {

namespace {

// Reduces any comparison result to -1, 0 or 1; for example, 42 gives 1.
int Sign(int v) { return (v > 0) - (v < 0); }

QCollator NameCollator(const QLocale& locale) {
  QCollator collator(locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

// Making a collator is dear and a sort compares often: one serves while the
// locale stays.
const QCollator& Names() {
  static QCollator collator = NameCollator(QLocale());
  // The static collator is rebuilt whenever the default locale has changed since it was last made.
  if (collator.locale() != QLocale()) collator = NameCollator(QLocale());
  return collator;
}

}  // namespace

int TSorter::CompareNodes(const TreeNode& a, const TreeNode& b, int mode) {
  return CNodeOrder::CompareNodes(a, b, mode, CompareNames);
}

int TSorter::ComparePositions(const CNodeData& a, const CNodeData& b) { return CNodeOrder::ComparePositions(a, b); }

int TSorter::CompareNodeText(const TreeNode& a, const TreeNode& b) { return CompareNames(a.Text(), b.Text()); }

int TSorter::CompareNames(const std::string& a, const std::string& b) {
  // The std::strings are read as UTF-8 into QStrings before collation.
  return Sign(Names().compare(QString::fromStdString(a), QString::fromStdString(b)));
}

void TSorter::SortTree(NodeTree& tree, int mode) { CNodeOrder::SortTree(tree, mode, CompareNames); }

void TSorter::NormalizePositions(TreeNode& node) { CNodeOrder::NormalizePositions(node); }

void TSorter::ResetManualOrder(TreeNode& node) { CNodeOrder::ResetManualOrder(node, CompareNames); }

void TSorter::MoveTo(TreeNode& node, int32_t position) { CNodeOrder::MoveTo(node, position); }

int32_t TSorter::DropPosition(const TreeNode& dragged, const TreeNode* target) {
  return CNodeOrder::DropPosition(dragged, target);
}

}  // namespace glx
