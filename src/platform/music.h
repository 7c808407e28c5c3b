#pragma once

#include <memory>

struct ALLEGRO_SAMPLE_INSTANCE;

// The music, looped from its beginning for as long as this lives or until it
// is stopped. Without a loaded music file, or when Allegro cannot play it,
// there is silence.
class LoopedMusic {
 public:
  LoopedMusic();
  // Ends the music now rather than when this is destroyed.
  void stop() { instance_.reset(); }

 private:
  struct Release {
    void operator()(ALLEGRO_SAMPLE_INSTANCE* music) const;
  };
  std::unique_ptr<ALLEGRO_SAMPLE_INSTANCE, Release> instance_;
};
