#include "ui/gpu/gles/GlesBindung.h"

#include <algorithm>

#include "ui/gpu/gles/GlesGeraet.h"

namespace orvane::ui::gpu {

GlesBindung::GlesBindung(GlesGeraet& geraet, EGLSurface flaeche) : GlesBindung(geraet.Lader(), geraet.Kontext()) {
    // When this throws the destructor still hands the other context back.
    geraet.Aktuell(flaeche);
}

GlesBindung::GlesBindung(GlLader& lader, EGLContext eigener) : lader_(&lader) {
    auto& l = lader;
    if (l.eglGetCurrentContext == nullptr || l.eglGetCurrentSurface == nullptr || l.eglGetCurrentDisplay == nullptr) {
        return;
    }
    const EGLContext kontext = l.eglGetCurrentContext();
    if (kontext == EGL_NO_CONTEXT || kontext == eigener || std::ranges::find(Eigene(), kontext) != Eigene().end()) {
        return;
    }
    anzeige_ = l.eglGetCurrentDisplay();
    zeichnen_ = l.eglGetCurrentSurface(EGL_DRAW);
    lesen_ = l.eglGetCurrentSurface(EGL_READ);
    kontext_ = kontext;
}

GlesBindung::~GlesBindung() {
    if (kontext_ == EGL_NO_CONTEXT || anzeige_ == EGL_NO_DISPLAY) return;
    // Nothing to report from a destructor: a binding that cannot be restored leaves the other
    // library to make its context current itself.
    lader_->eglMakeCurrent(anzeige_, zeichnen_, lesen_, kontext_);
}

std::vector<EGLContext>& GlesBindung::Eigene() {
    static std::vector<EGLContext> eigene;
    return eigene;
}

void GlesBindung::Melde(EGLContext kontext) { Eigene().push_back(kontext); }

void GlesBindung::Vergiss(EGLContext kontext) { std::erase(Eigene(), kontext); }

}  // namespace orvane::ui::gpu
