#pragma once
// A small base with its repeated segments at threshold 2 ("." ending a sequence), attached to
// it and made the base of drag objects, for the tests of the windows that list terms.

#include "../base/BaseEssai.h"

#include "SegRep.h"
#include "TQuorixDragObject.h"
#include "baseQuorix14.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace essai {

struct BaseSegmentsEssai {
    explicit BaseSegmentsEssai(const QString& texte)
        : donnees(std::make_unique<BaseEssai>(texte)), base(donnees->base.get())
    {
        sr = std::make_unique<SegRep>(base, std::set<int32_t>{donnees->num(".")}, dossier.path());
        EXPECT_EQ(sr->CalcSegRep(0, 2), EtatCalculSR::Segments);
        base->AssigneSR(sr.get());
    }
    int32_t num(const QString& t) const { return donnees->num(t); }

    QTemporaryDir dossier;
    std::unique_ptr<BaseEssai> donnees;
    baseQuorix14* base;
    std::unique_ptr<SegRep> sr;
};

}  // namespace essai
