// The master limiter, as in the desktop mixer: a peak envelope that rises at
// once and falls by a factor of 1000 over 0.2 s; the gain brings the envelope
// down to the ceiling.
const CEILING = 0.96;

class TolveniraLimiter extends AudioWorkletProcessor {
  constructor() {
    super();
    this.env = 0;
    this.release = Math.exp(Math.log(0.001) / (0.2 * sampleRate));
  }

  process(inputs, outputs) {
    const input = inputs[0];
    const output = outputs[0];
    const frames = output[0].length;
    for (let f = 0; f < frames; ++f) {
      let peak = 0;
      for (let c = 0; c < output.length; ++c) {
        const s = input[c] ? input[c][f] : input[0] ? input[0][f] : 0;
        peak = Math.max(peak, Math.abs(s));
      }
      this.env = Math.max(peak, this.env * this.release);
      const gain = this.env > CEILING ? CEILING / this.env : 1;
      for (let c = 0; c < output.length; ++c) {
        const s = input[c] ? input[c][f] : input[0] ? input[0][f] : 0;
        output[c][f] = Math.min(CEILING, Math.max(-CEILING, s * gain));
      }
    }
    return true;
  }
}

registerProcessor('tolvenira-limiter', TolveniraLimiter);
