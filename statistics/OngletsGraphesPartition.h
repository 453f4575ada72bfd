#pragma once
// The vocabulary-growth and Pareto tabs of a partition window, laid out as its form has them:
// a panel of buttons over a titled chart. Nothing fills them with curves or shows their tabs;
// the corpus page's windows draw those curves.

class QWidget;

// Each tab must have a box layout.
void ConstruitOngletsGraphesPartition(QWidget* tabAccVocab, QWidget* tabPareto);
