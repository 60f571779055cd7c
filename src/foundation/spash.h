#pragma once
// The splash of the first scene: asks once for consent to the privacy terms, gives a new player
// the starting coins, and after a fixed wait loads the main menu.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class Spash : public Component {
public:
    Ref<GameObject> Loading;
    Ref<GameObject> Privicy;

    void Start() override;
    void AcceptPrivicy();
    void PrivicyLink();
    Sequence LoadScene();

    template <class V>
    void reflect(V& v) {
        v.field("Loading", Loading);
        v.field("Privicy", Privicy);
        v.method("AcceptPrivicy", &Spash::AcceptPrivicy);
        v.method("PrivicyLink", &Spash::PrivicyLink);
    }
    BRAINROTS_COMPONENT(Spash)
};
