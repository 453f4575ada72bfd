/*
 * Registers bases, which it does not own, and the partitions and cuttings built on them, which it
 * owns and frees when their base is withdrawn.
 */
#include "Corpus.h"

#include <algorithm>

bool Corpus::AjouteBase(baseQuorix14* base)
{
    Bases.push_back(base);
    return true;
}

bool Corpus::AjoutePartition(std::unique_ptr<Partition>& partition)
{
    // Refusal comes before the move, so the caller's pointer still holds its partition.
    if (!partition || IndexPartition(partition.get()) >= 0)
        return false;
    auto info = std::make_unique<InfoPartition>();
    info->partition = std::move(partition);
    Partitions.push_back(std::move(info));
    return true;
}

int32_t Corpus::IndexPartition(const Partition* partition) const
{
    if (!partition)
        return -1;
    // Two distinct objects match when their Cle values are equal; addresses are not compared.
    for (size_t i = 0; i < Partitions.size(); ++i)
        if (Partitions[i]->partition && Partitions[i]->partition->Cle == partition->Cle)
            return int32_t(i);
    return -1;
}

void Corpus::RetireBase(baseQuorix14* base)
{
    std::erase(Bases, base);
    // Erasing a record destroys the partition its unique_ptr holds.
    std::erase_if(Partitions, [base](const std::unique_ptr<InfoPartition>& info) {
        return !info->partition || info->partition->Base == base;
    });
    std::erase_if(Decoupages, [base](const std::unique_ptr<InfoSection>& info) {
        return !info->decoupage || info->decoupage->Base == base;
    });
}
