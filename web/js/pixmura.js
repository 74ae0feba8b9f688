// The Pixmura control in the browser: the same object model as the hosts' (a
// session with forms, controls placed on them), its members by the interface's
// own names, each call made late-bound by name in the WebAssembly module.
import createPixmuraModule from "./pixmura-module.mjs";

const Kind = { Method: 1, Get: 2, Put: 4 };
// Arguments a member writes back, which JavaScript receives in the call's result.
export const GIVEN_BACK = new Set(["TransperentRGB"]);
// Members that pump messages (DoEvents) while they run: they answer a Promise,
// and each pump is a turn of the page's event loop.
export const YIELDING = new Set(["ConvertToSprite"]);

// An automation error: the number, description and help of the failed call.
export class PixmuraError extends Error {
  constructor(number, description, source, helpFile, helpContext) {
    super(description);
    this.name = "PixmuraError";
    this.number = number;
    this.description = description;
    this.source = source;
    this.helpFile = helpFile;
    this.helpContext = helpContext;
  }
}

// One module instance and the session that owns its forms.
class Host {
  constructor(module) {
    this.m = module;
    this.session = module._pxw_session();
    this.forms = new Set();
    this.controls = new Map();  // name -> Pixmura
    this.pageObjects = new Map();
    this.nextPageObject = 1;
    this.iface = JSON.parse(module.UTF8ToString(module._pxw_interface()));
    this.depth = 0;  // calls of invoke running
    this.finishYielding = null;  // while a call takes turns of the page
    this.suspended = false;  // while that call waits for its turn
  }

  pushArg(value) {
    const m = this.m;
    if (value === undefined) m._pxw_arg_missing();
    else if (value === null) m._pxw_arg_nothing();
    else if (typeof value === "boolean") m._pxw_arg_boolean(value ? 1 : 0);
    else if (typeof value === "number") {
      if (Number.isInteger(value) && value >= -2147483648 && value <= 2147483647) m._pxw_arg_long(value);
      else m._pxw_arg_double(value);
    } else if (typeof value === "string") this.withString(value, (p) => m._pxw_arg_string(p));
    else if (value instanceof HeldObject) {
      if (!m._pxw_arg_held(value.handle)) this.throwFailure();
    } else {
      const id = this.nextPageObject++;
      this.pageObjects.set(id, value);
      m._pxw_arg_page_object(id);
    }
  }

  withString(text, use) {
    const size = this.m.lengthBytesUTF8(text) + 1;
    const p = this.m._malloc(size);
    try {
      this.m.stringToUTF8(text, p, size);
      return use(p);
    } finally {
      this.m._free(p);
    }
  }

  throwFailure() {
    const m = this.m;
    throw new PixmuraError(m._pxw_error_number(), m.UTF8ToString(m._pxw_error_description()),
      m.UTF8ToString(m._pxw_error_source()), m.UTF8ToString(m._pxw_error_help_file()),
      m._pxw_error_help_context());
  }

  // Passes the arguments and calls a member by name; 1 when it returned.
  start(handle, name, kind, args) {
    const m = this.m;
    m._pxw_args_clear();
    args.forEach((a) => this.pushArg(a));
    return this.withString(name, (p) => m._pxw_invoke(handle, p, kind));
  }

  // The finished call's value and its arguments as it left them.
  outcome(ok) {
    this.paintForms();
    if (!ok) this.throwFailure();
    return { value: this.result(), after: (i) => this.m._pxw_arg_number(i) };
  }

  invoke(handle, name, kind, args) {
    this.depth++;
    try {
      return this.outcome(this.start(handle, name, kind, args));
    } finally {
      this.depth--;
    }
  }

  // A call whose message pumps are turns of the page's event loop; the Promise
  // settles with what read makes of its outcome, read as soon as it is over.
  // One call at a time takes turns: those made in an event handler, or by the
  // page while it waits, pump without them.
  invokeYielding(handle, name, kind, args, read = (outcome) => outcome.value) {
    if (this.finishYielding || this.depth) {
      try {
        return Promise.resolve(read(this.invoke(handle, name, kind, args)));
      } catch (e) {
        return Promise.reject(e);
      }
    }
    return new Promise((resolve, reject) => {
      this.finishYielding = (failure) => {
        this.finishYielding = null;
        if (failure) return reject(failure);
        try {
          resolve(read(this.outcome(this.m._pxw_succeeded())));
        } catch (e) {
          reject(e);
        }
      };
      try {
        this.start(handle, name, kind, args);
      } catch (e) {
        this.finishYielding(e);
        return;
      }
      if (!this.suspended) this.finishYielding();
    });
  }

  // The message pump: the forms shown, and for the call taking turns, a turn.
  pump() {
    this.paintForms();
    if (!this.finishYielding || this.depth || this.suspended) return null;
    this.suspended = true;
    return nextTurn().then(() => { this.suspended = false; });
  }

  result() {
    const m = this.m;
    switch (m._pxw_result_kind()) {
      case 1: return m._pxw_result_number();
      case 2: return m.UTF8ToString(m._pxw_result_string());
      case 3: return m._pxw_result_boolean() !== 0;
      case 4: {
        const handle = m._pxw_result_held();
        return m._pxw_form_pixels(handle) ? new Form(this, handle, null) : new HeldObject(this, handle);
      }
      default: return undefined;
    }
  }

  paintForms() {
    for (const form of this.forms) form.update();
  }

  // The module's calls into the page.
  hooks() {
    return {
      pixmuraDoEvents: () => this.pump(),
      pixmuraResumed: (finished, failure) => {
        if (finished || failure) this.finishYielding(failure);
      },
      pixmuraEvent: (handler, args) => {
        const cut = handler.lastIndexOf("_");
        const control = this.controls.get(handler.slice(0, cut));
        return control ? control.raise(handler.slice(cut + 1), args) : 0;
      },
      pixmuraPageProperty: (id, name) => {
        const object = this.pageObjects.get(id);
        if (object == null) return undefined;
        const key = Object.keys(object).find((k) => k.toLowerCase() === name.toLowerCase()) ??
          (name in object ? name : undefined);
        const value = key === undefined ? undefined : object[key];
        return typeof value === "function" ? value.call(object) : value;
      },
      pixmuraPageObjectGone: (id) => this.pageObjects.delete(id),
      pixmuraDialog: (event, id, ...shown) => this.dialogEvent(event, id, shown),
    };
  }

  // The library's dialogs (the About box) as dialog elements of the page: the
  // dialog's window drawn on a canvas, clicks on it and closing given back.
  dialogEvent(event, id, [caption, pixels, width, height, stride]) {
    if (typeof document === "undefined") return;
    this.dialogs ??= new Map();
    if (event === "closed") {
      this.dialogs.get(id)?.remove();
      this.dialogs.delete(id);
      return;
    }
    if (event === "front") {
      this.dialogs.get(id)?.focus();
      return;
    }
    const element = document.createElement("dialog");
    element.className = "pixmura-dialog";
    element.setAttribute("aria-label", caption);
    if (pixels) {
      const canvas = document.createElement("canvas");
      canvas.width = width;
      canvas.height = height;
      canvas.getContext("2d").putImageData(new ImageData(rgbaOf(pixels, width, height, stride), width, height), 0, 0);
      canvas.addEventListener("click", (e) => {
        const box = canvas.getBoundingClientRect();
        const x = Math.floor((e.clientX - box.left) * width / box.width);
        const y = Math.floor((e.clientY - box.top) * height / box.height);
        this.m._pxw_dialog_click(id, x, y);
        this.paintForms();
      });
      element.append(canvas);
    } else {
      element.textContent = caption;  // no dialog font in the module's file system
    }
    element.addEventListener("cancel", (e) => {
      e.preventDefault();
      this.m._pxw_dialog_close(id);
    });
    this.dialogs.set(id, element);
    document.body.append(element);
    element.show();
  }
}

// A turn of the page's event loop: a task of its own, before which the browser
// may paint and run timers, input and animation frames.
const nextTurn = typeof setImmediate === "function" ? () => new Promise((done) => setImmediate(done)) : (() => {
  const channel = new MessageChannel();
  const waiting = [];
  channel.port1.onmessage = () => waiting.shift()();
  return () => new Promise((done) => {
    waiting.push(done);
    channel.port2.postMessage(0);
  });
})();

// B,G,R,X rows of stride pixels as a canvas's R,G,B,A rows.
function rgbaOf(source, width, height, stride) {
  const out = new Uint8ClampedArray(width * height * 4);
  for (let y = 0; y < height; y++) {
    let from = y * stride * 4;
    let to = y * width * 4;
    for (let x = 0; x < width; x++, from += 4, to += 4) {
      out[to] = source[from + 2];
      out[to + 1] = source[from + 1];
      out[to + 2] = source[from];
      out[to + 3] = 255;
    }
  }
  return out;
}

// An object the module holds for the page: released when the page says so.
class HeldObject {
  constructor(host, handle) {
    this.host = host;
    this.handle = handle;
  }
  invoke(name, kind, args = []) {
    return this.host.invoke(this.handle, name, kind, args).value;
  }
  release() {
    this.host.m._pxw_release(this.handle);
  }
}

// A form: a surface whose "hDC" the control draws into, shown on a canvas.
export class Form extends HeldObject {
  constructor(host, handle, canvas) {
    super(host, handle);
    this.canvas = canvas;
    // "call": the canvas shows the form after every call; "frame": once per
    // animation frame, for pages that make many calls a frame.
    this.autoPaint = "call";
    this.paintPending = false;
    host.forms.add(this);
    this.paint();
  }
  get hDC() { return this.invoke("hDC", Kind.Get); }
  get Width() { return this.invoke("Width", Kind.Get); }
  get Height() { return this.invoke("Height", Kind.Get); }
  get BackColor() { return this.invoke("BackColor", Kind.Get); }
  set BackColor(value) { this.invoke("BackColor", Kind.Put, [value]); }
  Point(x, y) { return this.invoke("Point", Kind.Method, [x, y]); }
  PSet(x, y, color) { this.invoke("PSet", Kind.Method, [x, y, color]); }
  Cls() { this.invoke("Cls", Kind.Method); }
  PaintPicture(picture, x, y) { this.invoke("PaintPicture", Kind.Method, [picture, x, y]); }
  SavePicture(path) { this.invoke("SavePicture", Kind.Method, [path]); }
  AddPictureBox(width, height, backColor) {
    return this.invoke("AddPictureBox", Kind.Method, [width, height, backColor]);
  }

  // The form's pixels as a canvas takes them: R, G, B, A per pixel, rows top-down.
  rgba() {
    const m = this.host.m;
    const width = m._pxw_form_width(this.handle);
    const height = m._pxw_form_height(this.handle);
    const stride = m._pxw_form_stride(this.handle);
    const data = rgbaOf(m.HEAPU8.subarray(m._pxw_form_pixels(this.handle)), width, height, stride);
    return { width, height, data };
  }

  update() {
    if (this.autoPaint !== "frame") return this.paint();
    if (this.paintPending || !this.canvas) return;
    this.paintPending = true;
    requestAnimationFrame(() => {
      this.paintPending = false;
      this.paint();
    });
  }

  paint() {
    if (!this.canvas) return;
    const { width, height, data } = this.rgba();
    if (this.canvas.width !== width) this.canvas.width = width;
    if (this.canvas.height !== height) this.canvas.height = height;
    this.canvas.getContext("2d").putImageData(new ImageData(data, width, height), 0, 0);
  }
}

// Under Node.js the module's loader looks for CommonJS's require and __dirname,
// which an ES module does not have, and reads the .wasm by a path, not a URL.
async function nodeOptions() {
  if (typeof process !== "object" || !process.versions?.node) return {};
  const { createRequire } = await import("node:module");
  const { fileURLToPath } = await import("node:url");
  globalThis.require ??= createRequire(import.meta.url);
  globalThis.__dirname ??= fileURLToPath(new URL(".", import.meta.url));
  return { locateFile: (file) => fileURLToPath(new URL(file, import.meta.url)) };
}

let hostPromise;
async function theHost(options = {}) {
  if (!hostPromise) {
    hostPromise = (async () => {
      let host;
      const hooks = {
        pixmuraDoEvents: () => host.hooks().pixmuraDoEvents(),
        pixmuraResumed: (f, e) => host.hooks().pixmuraResumed(f, e),
        pixmuraEvent: (h, a) => host.hooks().pixmuraEvent(h, a),
        pixmuraPageProperty: (i, n) => host.hooks().pixmuraPageProperty(i, n),
        pixmuraPageObjectGone: (i) => host.hooks().pixmuraPageObjectGone(i),
        pixmuraDialog: (...a) => host.hooks().pixmuraDialog(...a),
      };
      const module = await createPixmuraModule({ ...(await nodeOptions()), ...options.module, ...hooks });
      host = new Host(module);
      // The help file and App.Path name the module's own folder.
      const file = new URL("pixmura-module.wasm", import.meta.url).href;
      host.withString(file, (p) => module._pxw_set_library_file(p));
      return host;
    })();
  }
  return hostPromise;
}

async function bytesOf(source) {
  if (typeof source === "string" || source instanceof URL) source = await fetch(source);
  if (typeof Response !== "undefined" && source instanceof Response) {
    if (!source.ok) throw new Error(`${source.url}: ${source.status} ${source.statusText}`);
    source = await source.arrayBuffer();
  }
  if (typeof Blob !== "undefined" && source instanceof Blob) source = await source.arrayBuffer();
  if (source instanceof ArrayBuffer) return new Uint8Array(source);
  if (ArrayBuffer.isView(source)) return new Uint8Array(source.buffer, source.byteOffset, source.byteLength);
  throw new TypeError("a picture comes from a URL, a Response, a Blob or an ArrayBuffer");
}

let controlCount = 0;

// Node 18 (Debian 12's) has Event and EventTarget but no CustomEvent; there a
// plain Event carries the detail.
function controlEvent(type, detail) {
  return typeof CustomEvent === "function" ? new CustomEvent(type, { detail }) : Object.assign(new Event(type), { detail });
}

// The control. Its members are those of the interface table, added below.
export class Pixmura extends EventTarget {
  // A control placed on a form: a canvas (a new form of its size) or a Form.
  static async create(canvasOrForm, options = {}) {
    const host = await theHost(options);
    const form = canvasOrForm instanceof Form ? canvasOrForm
      : await Pixmura.Form(canvasOrForm.width, canvasOrForm.height, options.backColor ?? 0, canvasOrForm);
    const name = `Pixmura${++controlCount}`;
    const control = new Pixmura(host, form, form.invoke("AddControl", Kind.Method, [name]), name);
    if (options.onProgress) control.addEventListener("Progress", (e) => options.onProgress(e.detail.Pct));
    return control;
  }

  // A form of the session, shown on canvas when one is given.
  static async Form(width, height, backColor, canvas = null) {
    const host = await theHost();
    const held = host.invoke(host.session, "Form", Kind.Method, [width, height, backColor]).value;
    const form = new Form(host, held.handle, canvas);
    host.forms.delete(held);
    return form;
  }

  // Places a file in the module's file system, from a URL, a Response, a Blob or
  // an ArrayBuffer, for LoadBitmap, LoadSprite and ConvertToSprite to read.
  static async putFile(path, source) {
    const host = await theHost();
    const bytes = await bytesOf(source);
    const folder = path.slice(0, path.lastIndexOf("/"));
    if (folder) host.m.FS.mkdirTree(folder);
    host.m.FS.writeFile(path, bytes);
  }

  static async readFile(path) {
    return (await theHost()).m.FS.readFile(path);
  }

  static async LoadPicture(path) {
    const host = await theHost();
    return host.invoke(host.session, "LoadPicture", Kind.Method, [path]).value;
  }

  // The hosts' DoEvents: the forms shown, then a turn of the page's event loop.
  static async DoEvents() {
    const host = await theHost();
    return host.invokeYielding(host.session, "DoEvents", Kind.Method, []);
  }

  static RGB(red, green, blue) {
    return (red & 0xff) | ((green & 0xff) << 8) | ((blue & 0xff) << 16);
  }

  static async interfaceDescription() {
    return (await theHost()).iface;
  }

  constructor(host, form, held, name) {
    super();
    this.host = host;
    this.form = form;
    this.held = held;
    this.name = name;
    host.controls.set(name, this);
  }

  // An event of the control: dispatched as an Event whose detail holds its
  // arguments by name; what a listener writes there goes back to the control.
  raise(event, args) {
    const description = this.host.iface.events.find((e) => e.name === event);
    const detail = {};
    (description?.params ?? []).forEach((p, i) => { detail[p.name] = args[i]; });
    this.host.paintForms();
    this.dispatchEvent(controlEvent(event, detail));
    (description?.params ?? []).forEach((p, i) => { args[i] = detail[p.name]; });
    return 1;
  }

  call(name, kind, args) {
    return this.host.invoke(this.held.handle, name, kind, args);
  }
}

// The members, from the interface table the module carries.
function addMembers(iface) {
  for (const member of iface.members) {
    const existing = Object.getOwnPropertyDescriptor(Pixmura.prototype, member.name) ?? {};
    if (member.kind === "method") {
      const back = member.params.map((p, i) => [p.name, i]).filter(([n]) => GIVEN_BACK.has(n));
      Pixmura.prototype[member.name] = function (...args) {
        // A variable of the caller's, so one left out starts at its default.
        for (const [, i] of back) if (args[i] === undefined) args[i] = member.params[i].default;
        const answer = ({ value, after }) =>
          (back.length ? Object.fromEntries(back.map(([n, i]) => [n, after(i)])) : value);
        if (YIELDING.has(member.name)) {
          return this.host.invokeYielding(this.held.handle, member.name, Kind.Method, args, answer);
        }
        return answer(this.call(member.name, Kind.Method, args));
      };
    } else if (member.kind === "get") {
      Object.defineProperty(Pixmura.prototype, member.name, {
        ...existing, configurable: true,
        get() { return this.call(member.name, Kind.Get, []).value; },
      });
    } else {
      Object.defineProperty(Pixmura.prototype, member.name, {
        ...existing, configurable: true,
        set(value) { this.call(member.name, Kind.Put, [value]); },
      });
    }
  }
  for (const [name, values] of Object.entries(iface.enumerations)) Pixmura[name] = Object.freeze({ ...values });
}

// The members are known once the module is loaded; a page awaits Pixmura.ready
// (Pixmura.create does) before it calls them.
Pixmura.ready = theHost().then((host) => addMembers(host.iface));
const create = Pixmura.create;
Pixmura.create = async (...args) => {
  await Pixmura.ready;
  return create(...args);
};

export default Pixmura;
