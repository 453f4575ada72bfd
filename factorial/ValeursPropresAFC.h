#pragma once
// The eigenvalues of an analysis as the engine writes them in vp15.txt (rank, eigenvalue,
// percentage of the total inertia, by column), the percentages the histogram shows, and the
// inverse roots that place supplementary points on each factor.

#include "LectureColonnes.h"

#include <QString>

#include <cstdint>
#include <vector>

class ValeursPropresAFC {
public:
    ValeursPropresAFC() = default;
    // Reads the file (an absolute path); a file that cannot be read whole leaves every vector
    // empty and Erreur() says why.
    explicit ValeursPropresAFC(const QString& fichier);

    const ErreurLecture& Erreur() const { return m_erreur; }
    int32_t Nombre() const { return int32_t(valeurs.size()); }

    // The percentage cut to one decimal, not rounded: 23.456 gives 23.4.
    static float PourcentageGarde(double pourcentage);
    // 1 / sqrt(eigenvalue); 0 for an eigenvalue that is not above 0, so that a factor without
    // inertia places every supplementary point at its origin.
    static double RacineInverse(double valeur);

    // Entry k belongs to factor k + 1, in file order.
    std::vector<double> valeurs;
    std::vector<double> pourcentages;  // as written
    std::vector<float> gardes;         // PourcentageGarde of each
    std::vector<double> racinesInverses;

private:
    ErreurLecture m_erreur;
};
