// The base export command: the dialog's choices, the whole corpus, the selected parts of the
// current partition, the permutation of an order file, and what a failure or a cancel says.

#include "FenPrincEssai.h"
#include "../FichiersEssai.h"

#include "KVXE2userlang.h"
#include "Partition.h"
#include "TFenParamExport.h"
#include "baseQuorix14.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

// Items: 0 k 1 =x 2 a 3 ¶ | 4 k 5 =y 6 b | 7 k 8 =x 9 c .
const QString kTexte = QStringLiteral("<k=x> a ¶ <k=y> b <k=x> c .");

class ExportEssai : public essai::FenPrincEssai {
protected:
    void SetUp() override
    {
        essai::FenPrincEssai::SetUp();
        Demarre();
        cle = donnees.num("@k");
        fen->Session().FixeBase(std::move(donnees.base));
        fen->Session().dossierBase = dossier.path() + QStringLiteral("/bases/essai/");
    }
    void TearDown() override
    {
        fen->Session().FixePartitionCourante(nullptr);
        essai::FenPrincEssai::TearDown();
    }

    // Runs the export command; `agit` plays the user in the dialog, whose result the command gets.
    void Exporte(const std::function<void(TFenParamExport&)>& agit)
    {
        modaux.autres = [agit](QDialog& d) {
            auto* dialogue = qobject_cast<TFenParamExport*>(&d);
            EXPECT_NE(dialogue, nullptr);
            if (!dialogue)
                return int(QDialog::Rejected);
            EXPECT_EQ(FenParamExport.data(), dialogue);
            agit(*dialogue);
            return dialogue->result();
        };
        fen->boutonImageExporterClick();
    }
    // The output goes to `sortie` ("" cancels the save dialog).
    void Sortie(const QString& chemin)
    {
        fen->Dialogues().ChoixFichierEnregistrement = [this, chemin](const QString& propose, const QString&) {
            propositions << propose;
            return chemin;
        };
    }
    QString Contenu(const QString& chemin) const
    {
        const QByteArray o = essai::litOctets(chemin);
        EXPECT_TRUE(o.startsWith("\xEF\xBB\xBF")) << chemin.toStdString();
        return QString::fromUtf8(o.mid(3));
    }
    QString Fichier(const char* nom) const { return dossier.path() + u'/' + QLatin1String(nom); }

    essai::BaseEssai donnees{kTexte};
    int32_t cle = -1;
};

TEST_F(ExportEssai, WholeCorpusGoesToTheChosenFileProposedInTheBaseFolder)
{
    const QString f = Fichier("corpus.txt");
    Sortie(f);
    Exporte([](TFenParamExport& d) {
        EXPECT_TRUE(d.RadioButtonExporterToutCorpus->isChecked());
        EXPECT_FALSE(d.RadioButtonExporterPartiesSelectionnees->isEnabled());
        EXPECT_FALSE(d.CheckBoxSelec->isEnabled());
        EXPECT_FALSE(d.CheckBoxColor->isEnabled());
        EXPECT_TRUE(d.CheckBoxExportVierges->isEnabled());
        d.BtnOK->click();
    });
    EXPECT_EQ(propositions, QStringList{fen->Session().dossierBase + QStringLiteral("exportext.txt")});
    EXPECT_EQ(Contenu(f), QStringLiteral("<k=x>a \n<k=y>b <k=x>c . "));
    EXPECT_TRUE(boites.isEmpty());
}

TEST_F(ExportEssai, CancellingTheDialogOrTheSaveDialogExportsNothing)
{
    const QString f = Fichier("rien.txt");
    Sortie(f);
    Exporte([](TFenParamExport& d) { d.BtnCancel->click(); });
    Sortie(QString());
    Exporte([](TFenParamExport& d) { d.BtnOK->click(); });
    EXPECT_FALSE(QFileInfo::exists(f));
    EXPECT_TRUE(boites.isEmpty());
}

TEST_F(ExportEssai, SelectedPartsFollowThePartitionOrderUnderTheirKeys)
{
    Partition partition(fen->Session().Base(), cle);
    ASSERT_EQ(partition.NbParties, 2);
    fen->Session().FixePartitionCourante(&partition);
    fen->Session().partitionPremierOnglet = true;
    const QString f = Fichier("parties.txt");
    Sortie(f);
    Exporte([](TFenParamExport& d) {
        ASSERT_TRUE(d.RadioButtonExporterPartiesSelectionnees->isEnabled());
        d.RadioButtonExporterPartiesSelectionnees->click();
        EXPECT_EQ(d.choix, 2);
        d.BtnOK->click();
        EXPECT_EQ(d.choix, 3);
    });
    // x's two sections each under a header (y comes between them), then y; "¶" as a blank.
    EXPECT_EQ(Contenu(f), QStringLiteral("\n<k=x>a  \n<k=x>c . \n<k=y>b "));

    // Only the reference parts (the first flags) are written.
    partition.PartiesActives = {0, 1};
    Exporte([](TFenParamExport& d) {
        d.RadioButtonExporterPartiesSelectionnees->click();
        d.BtnOK->click();
    });
    EXPECT_EQ(Contenu(f), QStringLiteral("\n<k=y>b "));
}

TEST_F(ExportEssai, PermutationWritesTheOrderFilesPartsAndSaysWhenThereIsNothingToWrite)
{
    const QString ordre = Fichier("ordre.txt");
    essai::ecritOctets(ordre, " k \ny\n\nx\ninconnue\n");
    const QString f = Fichier("permutation.txt");

    // No order file: said, the dialog stays open, nothing written.
    Sortie(f);
    Exporte([&](TFenParamExport& d) {
        d.RadioButtonExporterPermutation->click();
        d.BtnOK->click();
        EXPECT_EQ(d.result(), int(QDialog::Rejected)) << "the dialog waits for an order file";
        EXPECT_TRUE(propositions.isEmpty()) << "no output file is asked for";
        d.BtnCancel->click();
    });
    EXPECT_EQ(boites, QStringList{msg(582)});
    EXPECT_FALSE(QFileInfo::exists(f));

    // An order file, then the save dialog cancelled: said, nothing written.
    boites.clear();
    QStringList dossiers;
    fen->Dialogues().ChoixFichierOuverture = [&](const QString& depart, const QString&) {
        dossiers << depart;
        return ordre;
    };
    Sortie(QString());
    Exporte([](TFenParamExport& d) {
        d.RadioButtonExporterPermutation->click();
        d.Button1->click();
        EXPECT_EQ(d.nomTypeCle, QStringLiteral("k"));
        EXPECT_EQ(d.nomsParties, (QStringList{"y", "x", "inconnue"}));
        d.BtnOK->click();
    });
    EXPECT_EQ(dossiers, QStringList{fen->Session().dossierBase});
    EXPECT_EQ(boites, QStringList{msg(581)});
    EXPECT_FALSE(QFileInfo::exists(f));

    // Both given: the parts in the file's order; an unknown name writes nothing.
    boites.clear();
    Sortie(f);
    Exporte([](TFenParamExport& d) {
        d.RadioButtonExporterPermutation->click();
        d.Button1->click();
        d.BtnOK->click();
    });
    EXPECT_TRUE(boites.isEmpty());
    EXPECT_EQ(Contenu(f), QStringLiteral("\n<k=y>b \n<k=x>a  \n<k=x>c . "));
}

TEST_F(ExportEssai, FilesThatCannotBeWrittenOrReadAreErrors)
{
    const QString f = Fichier("absent/corpus.txt");
    Sortie(f);
    Exporte([](TFenParamExport& d) { d.BtnOK->click(); });
    EXPECT_EQ(boites, QStringList{msg(580).arg(f)});
    EXPECT_TRUE(derniereErreur);

    // The permutation, written by the dialog, says it the same way.
    boites.clear();
    const QString ordre = Fichier("ordre.txt");
    essai::ecritOctets(ordre, "k\nx\n");
    fen->Dialogues().ChoixFichierOuverture = [&](const QString&, const QString&) { return ordre; };
    Exporte([](TFenParamExport& d) {
        d.RadioButtonExporterPermutation->click();
        d.Button1->click();
        d.BtnOK->click();
    });
    EXPECT_EQ(boites, QStringList{msg(580).arg(f)});

    // An order file that cannot be read is said, and none is taken.
    boites.clear();
    const QString absent = Fichier("absent.txt");
    fen->Dialogues().ChoixFichierOuverture = [&](const QString&, const QString&) { return absent; };
    Exporte([](TFenParamExport& d) {
        d.Button1->click();
        EXPECT_EQ(d.cheminOrdre, QString());
        d.BtnCancel->click();
    });
    EXPECT_EQ(boites, QStringList{msg(584).arg(absent)});
}

TEST_F(ExportEssai, SectionOptionsAreOfferedForTheSectionsOnly)
{
    Exporte([](TFenParamExport& d) {
        d.RadioButtonExporterSections->click();
        EXPECT_EQ(d.choix, 1);
        EXPECT_TRUE(d.CheckBoxSelec->isEnabled());
        EXPECT_TRUE(d.CheckBoxColor->isEnabled());
        d.CheckBoxSelec->click();
        d.CheckBoxExportVierges->click();
        EXPECT_TRUE(d.selectionnees);
        EXPECT_FALSE(d.coloriees);
        EXPECT_TRUE(d.vierges);
        d.RadioButtonExporterToutCorpus->click();
        EXPECT_FALSE(d.CheckBoxSelec->isEnabled());
        EXPECT_EQ(d.choix, 0);
        d.BtnCancel->click();
    });
}

}  // namespace
