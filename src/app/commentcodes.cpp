#include "commentcodes.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

const QHash<QString, QString> &explanations()
{
    static const QHash<QString, QString> table{
        {u"P"_s, u"czasownik przechodni / transitiva verbo"_s},
        {u"NP"_s, u"czasownik nieprzechodni / netransitiva verbo"_s},
        {u"P/NP"_s, u"czasownik przechodni i nieprzechodni / transitiva kaj netransitiva verbo"_s},
        {u"P/pri"_s, u"czasownik przechodni albo z przyimkiem „pri” / transitiva verbo aŭ "
                     u"kun la prepozicio „pri”"_s},
        {u"P/al"_s, u"czasownik przechodni albo z przyimkiem „al” / transitiva verbo aŭ "
                    u"kun la prepozicio „al”"_s},
        {u"P/el"_s, u"czasownik przechodni albo z przyimkiem „el” / transitiva verbo aŭ "
                    u"kun la prepozicio „el”"_s},
        {u"P/kun"_s, u"czasownik przechodni albo z przyimkiem „kun” / transitiva verbo aŭ "
                     u"kun la prepozicio „kun”"_s},
        {u"P/en"_s, u"czasownik przechodni albo z przyimkiem „en” / transitiva verbo aŭ "
                    u"kun la prepozicio „en”"_s},
        {u"U"_s, u"oznaczenie „U” autora słownika / la signo „U” de la vortaristo"_s},
        {u"anat."_s, u"anatomia / anatomio"_s},
        {u"arch."_s, u"archaizm / arkaismo"_s},
        {u"archit."_s, u"architektura / arkitekturo"_s},
        {u"ast."_s, u"astronomia / astronomio"_s},
        {u"biol."_s, u"biologia / biologio"_s},
        {u"bot."_s, u"botanika / botaniko"_s},
        {u"chem."_s, u"chemia / kemio"_s},
        {u"druk."_s, u"drukarstwo / presarto"_s},
        {u"ed."_s, u"edukacja, szkoła / edukado, lernejo"_s},
        {u"ekol."_s, u"ekologia / ekologio"_s},
        {u"el."_s, u"elektrotechnika / elektrotekniko"_s},
        {u"ent."_s, u"entomologia (owady) / entomologio (insektoj)"_s},
        {u"fil."_s, u"filozofia / filozofio"_s},
        {u"fin."_s, u"finanse / financoj"_s},
        {u"fiz."_s, u"fizyka / fiziko"_s},
        {u"fot."_s, u"fotografia / fotografio"_s},
        {u"geogr."_s, u"geografia / geografio"_s},
        {u"geol."_s, u"geologia / geologio"_s},
        {u"gosp."_s, u"gospodarka / ekonomio"_s},
        {u"hand."_s, u"handel / komerco"_s},
        {u"her."_s, u"heraldyka / heraldiko"_s},
        {u"hist."_s, u"historia / historio"_s},
        {u"icht."_s, u"ichtiologia (ryby) / iktiologio (fiŝoj)"_s},
        {u"inf."_s, u"informatyka / komputiko"_s},
        {u"kolej."_s, u"kolejnictwo / fervojoj"_s},
        {u"kulin."_s, u"kulinaria / kuirarto"_s},
        {u"lingw."_s, u"językoznawstwo / lingvistiko"_s},
        {u"lit."_s, u"literatura / literaturo"_s},
        {u"lotn."_s, u"lotnictwo / aviado"_s},
        {u"mar."_s, u"żegluga, morze / ŝipado, maro"_s},
        {u"mat."_s, u"matematyka / matematiko"_s},
        {u"med."_s, u"medycyna / medicino"_s},
        {u"met."_s, u"meteorologia / meteologio"_s},
        {u"min."_s, u"mineralogia, metale / mineralogio, metaloj"_s},
        {u"mit."_s, u"mitologia / mitologio"_s},
        {u"mot."_s, u"motoryzacja / aŭtomobilismo"_s},
        {u"muz."_s, u"muzyka / muziko"_s},
        {u"nauk."_s, u"termin naukowy / scienca termino"_s},
        {u"orn."_s, u"ornitologia (ptaki) / ornitologio (birdoj)"_s},
        {u"paleon."_s, u"paleontologia / paleontologio"_s},
        {u"pol."_s, u"polityka / politiko"_s},
        {u"pot."_s, u"potocznie / familiare"_s},
        {u"prawn."_s, u"prawo / juro"_s},
        {u"przen."_s, u"przenośnie / figure"_s},
        {u"rel."_s, u"religia / religio"_s},
        {u"roln."_s, u"rolnictwo / agrikulturo"_s},
        {u"społ."_s, u"społeczeństwo, socjologia / socio, sociologio"_s},
        {u"sport."_s, u"sport / sporto"_s},
        {u"szt."_s, u"sztuka / arto"_s},
        {u"tech."_s, u"technika / tekniko"_s},
        {u"tel."_s, u"telekomunikacja / telekomunikado"_s},
        {u"woj."_s, u"wojskowość / militaro"_s},
        {u"zool."_s, u"zoologia / zoologio"_s},
    };
    return table;
}

} // namespace

QString commentCodeExplanation(QStringView code)
{
    const QString explained = explanations().value(code.toString());
    return explained.isEmpty() ? QString() : code.toString() + u" — " + explained;
}

QString codeExplanationAt(const std::vector<DrawnRun> &runs, int x, const TextWidth &width)
{
    // The number, headword and translation come first; the comment's groups after them.
    for (std::size_t i = 3; i < runs.size(); ++i) {
        const DrawnRun &run = runs[i];
        if (x < run.x || x >= run.x + width(run.text, run.points))
            continue;
        QStringView code(run.text);
        switch (run.color) {
        case RunColor::Blue: // "(P/kun)"
        case RunColor::Red:  // "(U)"
            return commentCodeExplanation(code.sliced(1, code.size() - 2));
        case RunColor::Green: // "(bot." or " zool." of a group, or its ")"
            if (code == u")")
                return {};
            return commentCodeExplanation(code.sliced(1));
        default:
            return {};
        }
    }
    return {};
}

QString statusCountsExplanation(int viewMode, qsizetype plEntries, qsizetype plLines,
                                qsizetype eoEntries, qsizetype eoLines)
{
    QStringList parts;
    if (viewMode == 0 || viewMode == 1)
        parts << u"Słownik pl-eo %1/%2: hasła: %1, różne teksty polskie (hasła i tłumaczenia "
                 u"bez powtórzeń): %2\n"
                 u"Vortaro pl-eo %1/%2: kapvortoj: %1, malsamaj polaj tekstoj (kapvortoj kaj "
                 u"tradukoj sen ripetoj): %2"_s.arg(plEntries)
                     .arg(plLines);
    if (viewMode == 1 || viewMode == 2)
        parts << u"Vortaro eo-pl %1/%2: kapvortoj: %1, malsamaj esperantaj tekstoj (kapvortoj "
                 u"kaj tradukoj sen ripetoj): %2\n"
                 u"Słownik eo-pl %1/%2: hasła: %1, różne teksty esperanckie (hasła i "
                 u"tłumaczenia bez powtórzeń): %2"_s.arg(eoEntries)
                     .arg(eoLines);
    return parts.join(u"\n\n");
}
