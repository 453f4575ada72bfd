// The main window's side of the corpus memo, made by its controller.

#include "TFenPrinc.h"

#include "CommandesMemoCorpus.h"
#include "TFenMemoCorpusPar.h"

InfosMemoCorpus TFenPrinc::InfosMemo() const { return m_memo->Infos(); }

std::unique_ptr<TFenMemoCorpusPar> TFenPrinc::CreeMemoCorpusPar(QWidget* proprietaire)
{
    return m_memo->Cree(proprietaire);
}
