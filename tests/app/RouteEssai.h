#pragma once
// A main window on the road from a text to a base: the tool programs of the build copied into
// its tools folder, texts written aside, and the text dialog answered as soon as it shows.

#include "FenPrincEssai.h"

#include "TFenChoixFormatFichier.h"
#include "TFenParametrageCorpus.h"
#include "TOptionsOpenDialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace essai {

class RouteEssai : public FenPrincEssai {
protected:
    // The tools folder comes with the installation, not with the workspace.
    void CopieOutils()
    {
        QDir().mkpath(fen->Programme().repUtils);
        for (const char* nom : {"detect-encoding-quorix", "recodeur", "typocount"})
            ASSERT_NO_FATAL_FAILURE(CopieOutil(QLatin1String(nom), fen->Programme().repUtils));
    }
    QString EcritTexte(const QString& nom, const QByteArray& octets)
    {
        const QString chemin = dossier.path() + QStringLiteral("/textes/") + nom;
        QDir().mkpath(dossier.path() + QStringLiteral("/textes"));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
        return chemin;
    }
    // The open dialog answers with the file (or cancels) as soon as it is shown.
    void RepondOuverture(const QString& chemin)
    {
        QTimer::singleShot(0, [chemin] {
            auto* d = qobject_cast<TOptionsOpenDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            if (chemin.isEmpty()) {
                d->reject();
                return;
            }
            d->setDirectory(QFileInfo(chemin).absolutePath());
            d->selectFile(QFileInfo(chemin).fileName());
            static_cast<QDialog*>(d)->accept();
        });
    }
    // The corpus preparation command on that text, through the native-format choice.
    void ChoisitTexte(const QString& chemin)
    {
        modaux.Pour<TFenChoixFormatFichier>([](TFenChoixFormatFichier&) { return 6; });
        RepondOuverture(chemin);
        fen->boutonImageFichierClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TFenParametrageCorpus* Page() const { return qobject_cast<TFenParametrageCorpus*>(FenParametrageCorpus.data()); }
};

}  // namespace essai
