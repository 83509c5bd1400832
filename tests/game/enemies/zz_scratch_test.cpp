/*
 * Puts fighters into the test world and prints how they behave, with no expectations, so a pass
 * says nothing about the numbers. One test watches single fighters stand with their brains off,
 * two let a pair fight, and the last calls one brain's action choice over and over. The two duels
 * read the environment variables T and, in one of them, U to pick the templates, so other pairings
 * need no rebuild.
 */
#include "tests/game/enemies/enemy_fixture.h"
#include <iostream>
#include <map>
using namespace enemy_test;
TEST_F(EnemyWorld, ScratchStand) {
    for (const char* t : {"template/fighter/enemy", "template/enemy/sword", "template/enemy/lunge", "template/enemy/whip", "template/enemy/dodger"}) {
        auto* pd = place(t, 0);
        auto* b = brainOf(pd);
        // With the brain off and its pending calls dropped, the printed tilt shows the body's
        // balance alone.
        if (b) b->setEnabled(false), b->cancelInvoke();
        for (int s = 0; s < 5; ++s) { run(1); std::cout << t << " t=" << s+1 << " tilt " << fighter_test::tilt(*pd) << " x " << pd->rb->position().x << "\n"; }
        world->destroy(&pd->gameObject());
        run(0.1f);
    }
}
TEST_F(EnemyWorld, ScratchDuel) {
    const char* t = getenv("T") ? getenv("T") : "template/enemy/sword";
    auto* a = place(t, 4);
    auto* b = place(t, -4, true);
    for (int s = 0; s < 60; ++s) {
        run(0.5f);
        for (auto* pd : {a, b}) {
            auto* br = brainOf(pd);
            std::cout << (s+1)*0.5 << " " << pd->gameObject().name << (lifeOf(pd)->Ally ? "(A)" : "(E)") << " st " << br->AI_STATE << " dir " << pd->direction.x << "," << pd->direction.y
                      << " tilt " << fighter_test::tilt(*pd) << " x " << pd->rb->position().x << " y " << pd->rb->position().y << " hp " << lifeOf(pd)->MaxHp << " combat " << pd->Combat << " stun " << lifeOf(pd)->stun << " ctl " << pd->control << "\n";
        }
    }
}
TEST_F(EnemyWorld, ScratchUse) {
    const char* t = getenv("T") ? getenv("T") : "template/enemy/sword";
    // U falls back to T, so setting T alone pits a template against itself.
    const char* u = getenv("U") ? getenv("U") : t;
    auto* a = place(t, 4);
    auto* b = place(u, -4, true);
    std::map<std::string, int> starts;
    // Remembers each ability's state from the step before, so only a change from off to on counts
    // as a start. A missing entry reads as false, so an ability already on in the first step
    // counts too.
    std::map<eng::Component*, bool> was;
    int stepsUpright = 0, steps = 0;
    for (int s = 0; s < 50 * 60; ++s) {
        world->runSteps(1);
        for (auto* pd : {a, b}) {
            auto* br = brainOf(pd);
            for (auto& ab : br->abilities) {
                bool on = ab->enabled();
                if (on && !was[ab.get()]) starts[pd->gameObject().name + std::string(lifeOf(pd)->Ally ? "A/" : "E/") + ab->type()->name]++;
                was[ab.get()] = on;
            }
            // Counts once per fighter per step, so the upright share printed at the end is for
            // both together.
            ++steps; if (fighter_test::tilt(*pd) < 35) ++stepsUpright;
        }
        if (lifeOf(a)->MaxHp <= 0 || lifeOf(b)->MaxHp <= 0) { std::cout << "end at " << s/50.0 << "\n"; break; }
    }
    for (auto& [k, v] : starts) std::cout << k << " " << v << "\n";
    std::cout << "hp " << lifeOf(a)->MaxHp << " " << lifeOf(b)->MaxHp << " upright " << double(stepsUpright)/steps << "\n";
}
TEST_F(EnemyWorld, ScratchChance) {
    auto* e = place("template/enemy/sword", 0);
    auto* t = place("template/fighter/enemy", 4, true);
    world->frame(0);
    auto* b = brainOf(e);
    b->cancelInvoke("Analyse");
    std::cout << "own " << b->ennemy->transform.position().x << "," << b->ennemy->transform.position().y << " t " << t->rb->gameObject().transform.position().x << " range " << b->rangeAbilities[0] << "\n";
    b->AI_STATE = 1; b->player = &t->rb->gameObject(); b->joueurDir = t;
    b->chanceAbilities[0] = 0;
    int n = 0;
    // Clearing the timer and Combat before each call, and switching the ability off after a start,
    // keeps one try from blocking the next. n is then the number of starts in 1000 tries.
    for (int i = 0; i < 1000; ++i) { b->TimerAb[0] = 0; e->Combat = false; b->actionState(); if (b->abilities[0]->enabled()) { ++n; b->abilities[0]->setEnabled(false);} }
    std::cout << "dist " << b->distOtherC << " n " << n << "\n";
}
