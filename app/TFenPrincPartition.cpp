// The main window's partitions, a controller of their own: the partition command, the page of a
// partition and the specificity command.

#include "TFenPrinc.h"

#include "CommandesPartition.h"

void TFenPrinc::boutonImagePartitionClick() { m_partitions->Choisit(false); }

bool TFenPrinc::BoutonPartitionDropClick() { return m_partitions->Choisit(true); }

bool TFenPrinc::CreePartition(int32_t cle) { return m_partitions->Cree(cle); }

void TFenPrinc::ConstruitPagePartition(int32_t cle) { m_partitions->ConstruitPage(cle); }

QStringList TFenPrinc::ListeNomsPartitions() const { return m_pages.NomsPartitions(); }

void TFenPrinc::BtnSpecifsPrincClick() { m_partitions->Specificites(); }
