#pragma once

#include <array>
#include <string_view>

// The words a comment of the dictionary may begin with, and what each stands for in Polish
// and Esperanto. A comment is read as: at most one verb marker, then at most "U", then any
// number of subject abbreviations, then free text. The entry list draws these words in their
// own colours and explains them in a tool tip; the source check refuses a word that looks
// like an abbreviation but is not one of these.

enum class CommentCodeKind { marker, author, subject };

struct CommentCode {
    std::u16string_view code;
    CommentCodeKind kind;
    std::u16string_view explanation;
};

inline constexpr std::array commentCodes{
    CommentCode{u"P", CommentCodeKind::marker, u"czasownik przechodni / transitiva verbo"},
    CommentCode{u"NP", CommentCodeKind::marker, u"czasownik nieprzechodni / netransitiva verbo"},
    CommentCode{u"P/NP", CommentCodeKind::marker,
                u"czasownik przechodni i nieprzechodni / transitiva kaj netransitiva verbo"},
    CommentCode{u"P/pri", CommentCodeKind::marker,
                u"czasownik przechodni albo z przyimkiem „pri” / transitiva verbo aŭ kun la "
                u"prepozicio „pri”"},
    CommentCode{u"P/al", CommentCodeKind::marker,
                u"czasownik przechodni albo z przyimkiem „al” / transitiva verbo aŭ kun la "
                u"prepozicio „al”"},
    CommentCode{u"P/el", CommentCodeKind::marker,
                u"czasownik przechodni albo z przyimkiem „el” / transitiva verbo aŭ kun la "
                u"prepozicio „el”"},
    CommentCode{u"P/kun", CommentCodeKind::marker,
                u"czasownik przechodni albo z przyimkiem „kun” / transitiva verbo aŭ kun la "
                u"prepozicio „kun”"},
    CommentCode{u"P/en", CommentCodeKind::marker,
                u"czasownik przechodni albo z przyimkiem „en” / transitiva verbo aŭ kun la "
                u"prepozicio „en”"},
    CommentCode{u"U", CommentCodeKind::author,
                u"oznaczenie „U” autora słownika / la signo „U” de la vortaristo"},
    CommentCode{u"anat.", CommentCodeKind::subject, u"anatomia / anatomio"},
    CommentCode{u"arch.", CommentCodeKind::subject, u"archaizm / arkaismo"},
    CommentCode{u"archit.", CommentCodeKind::subject, u"architektura / arkitekturo"},
    CommentCode{u"ast.", CommentCodeKind::subject, u"astronomia / astronomio"},
    CommentCode{u"biol.", CommentCodeKind::subject, u"biologia / biologio"},
    CommentCode{u"bot.", CommentCodeKind::subject, u"botanika / botaniko"},
    CommentCode{u"chem.", CommentCodeKind::subject, u"chemia / kemio"},
    CommentCode{u"druk.", CommentCodeKind::subject, u"drukarstwo / presarto"},
    CommentCode{u"ed.", CommentCodeKind::subject, u"edukacja, szkoła / edukado, lernejo"},
    CommentCode{u"ekol.", CommentCodeKind::subject, u"ekologia / ekologio"},
    CommentCode{u"el.", CommentCodeKind::subject, u"elektrotechnika / elektrotekniko"},
    CommentCode{u"ent.", CommentCodeKind::subject, u"entomologia (owady) / entomologio (insektoj)"},
    CommentCode{u"fil.", CommentCodeKind::subject, u"filozofia / filozofio"},
    CommentCode{u"fin.", CommentCodeKind::subject, u"finanse / financoj"},
    CommentCode{u"fiz.", CommentCodeKind::subject, u"fizyka / fiziko"},
    CommentCode{u"fot.", CommentCodeKind::subject, u"fotografia / fotografio"},
    CommentCode{u"geogr.", CommentCodeKind::subject, u"geografia / geografio"},
    CommentCode{u"geol.", CommentCodeKind::subject, u"geologia / geologio"},
    CommentCode{u"gosp.", CommentCodeKind::subject, u"gospodarka / ekonomio"},
    CommentCode{u"hand.", CommentCodeKind::subject, u"handel / komerco"},
    CommentCode{u"her.", CommentCodeKind::subject, u"heraldyka / heraldiko"},
    CommentCode{u"hist.", CommentCodeKind::subject, u"historia / historio"},
    CommentCode{u"icht.", CommentCodeKind::subject, u"ichtiologia (ryby) / iktiologio (fiŝoj)"},
    CommentCode{u"inf.", CommentCodeKind::subject, u"informatyka / komputiko"},
    CommentCode{u"kolej.", CommentCodeKind::subject, u"kolejnictwo / fervojoj"},
    CommentCode{u"kulin.", CommentCodeKind::subject, u"kulinaria / kuirarto"},
    CommentCode{u"lingw.", CommentCodeKind::subject, u"językoznawstwo / lingvistiko"},
    CommentCode{u"lit.", CommentCodeKind::subject, u"literatura / literaturo"},
    CommentCode{u"lotn.", CommentCodeKind::subject, u"lotnictwo / aviado"},
    CommentCode{u"mar.", CommentCodeKind::subject, u"żegluga, morze / ŝipado, maro"},
    CommentCode{u"mat.", CommentCodeKind::subject, u"matematyka / matematiko"},
    CommentCode{u"med.", CommentCodeKind::subject, u"medycyna / medicino"},
    CommentCode{u"met.", CommentCodeKind::subject, u"meteorologia / meteologio"},
    CommentCode{u"min.", CommentCodeKind::subject, u"mineralogia, metale / mineralogio, metaloj"},
    CommentCode{u"mit.", CommentCodeKind::subject, u"mitologia / mitologio"},
    CommentCode{u"mot.", CommentCodeKind::subject, u"motoryzacja / aŭtomobilismo"},
    CommentCode{u"muz.", CommentCodeKind::subject, u"muzyka / muziko"},
    CommentCode{u"nauk.", CommentCodeKind::subject, u"termin naukowy / scienca termino"},
    CommentCode{u"orn.", CommentCodeKind::subject, u"ornitologia (ptaki) / ornitologio (birdoj)"},
    CommentCode{u"paleon.", CommentCodeKind::subject, u"paleontologia / paleontologio"},
    CommentCode{u"pol.", CommentCodeKind::subject, u"polityka / politiko"},
    CommentCode{u"pot.", CommentCodeKind::subject, u"potocznie / familiare"},
    CommentCode{u"prawn.", CommentCodeKind::subject, u"prawo / juro"},
    CommentCode{u"przen.", CommentCodeKind::subject, u"przenośnie / figure"},
    CommentCode{u"rel.", CommentCodeKind::subject, u"religia / religio"},
    CommentCode{u"roln.", CommentCodeKind::subject, u"rolnictwo / agrikulturo"},
    CommentCode{u"społ.", CommentCodeKind::subject,
                u"społeczeństwo, socjologia / socio, sociologio"},
    CommentCode{u"sport.", CommentCodeKind::subject, u"sport / sporto"},
    CommentCode{u"szt.", CommentCodeKind::subject, u"sztuka / arto"},
    CommentCode{u"tech.", CommentCodeKind::subject, u"technika / tekniko"},
    CommentCode{u"tel.", CommentCodeKind::subject, u"telekomunikacja / telekomunikado"},
    CommentCode{u"woj.", CommentCodeKind::subject, u"wojskowość / militaro"},
    CommentCode{u"zool.", CommentCodeKind::subject, u"zoologia / zoologio"},
};

// The code `word` is, or nullptr when it is none.
constexpr const CommentCode *findCommentCode(std::u16string_view word)
{
    for (const CommentCode &code : commentCodes) {
        if (code.code == word)
            return &code;
    }
    return nullptr;
}

constexpr bool isCommentCodeOfKind(std::u16string_view word, CommentCodeKind kind)
{
    const CommentCode *code = findCommentCode(word);
    return code && code->kind == kind;
}
