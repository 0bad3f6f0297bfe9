// The app's mixer on the browser's audio thread: the page posts the decoded
// clips and the playbacks' commands (mixer-core.js); the processor answers
// with the playbacks that sounded and ended.
import { MixerCore } from './mixer-core.js';

class TolveniraMixer extends AudioWorkletProcessor {
  constructor(options) {
    super();
    try {
      this.core = new MixerCore(options.processorOptions.wasm, sampleRate);
    } catch (e) {
      this.core = null;  // the page turns to its own thread
      this.port.postMessage({ failed: String(e) });
      return;
    }
    this.port.postMessage({ ready: true });
    this.port.onmessage = (e) => {
      this.core.handle(e.data);
      // The clip is in the mixer's memory now: its buffer goes back for the next one.
      if (e.data.op === 'clip') this.port.postMessage({ spare: e.data.samples.buffer }, [e.data.samples.buffer]);
    };
  }

  process(inputs, outputs) {
    if (!this.core) return false;
    this.core.render(outputs[0]);
    const news = this.core.take();
    if (news) this.port.postMessage(news);
    return true;
  }
}

registerProcessor('tolvenira-mixer', TolveniraMixer);
