/*
 * Loops one loaded sample through an instance that the unique_ptr owns, so resetting or destroying
 * the pointer ends the music.
 */
#include "platform/music.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include "platform/asset_slots.h"

void LoopedMusic::Release::operator()(ALLEGRO_SAMPLE_INSTANCE* music) const {
  al_destroy_sample_instance(music);
}

LoopedMusic::LoopedMusic() {
  ALLEGRO_SAMPLE* musicSample = loadedSound(GameFile::musicSample);
  if (!musicSample) return;
  instance_.reset(al_create_sample_instance(musicSample));
  if (!instance_) return;
  al_set_sample_instance_playmode(instance_.get(), ALLEGRO_PLAYMODE_LOOP);
  // An instance can play only once it is attached, so this precedes the play call.
  al_attach_sample_instance_to_mixer(instance_.get(), al_get_default_mixer());
  al_play_sample_instance(instance_.get());
}
