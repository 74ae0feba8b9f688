// Writes the JavaScript API's TypeScript declarations from the interface table
// the built module carries: node write_types.mjs PIXMURA_JS OUTPUT
import { writeFileSync } from "node:fs";
import { pathToFileURL } from "node:url";

const [api, output] = process.argv.slice(2);
const { Pixmura, GIVEN_BACK, YIELDING } = await import(pathToFileURL(api).href);
const iface = await Pixmura.interfaceDescription();

const TYPES = {
  Integer: "number", Long: "number", Byte: "number", OrderConstants: "number",
  String: "string", Boolean: "boolean", Object: "DrawingTarget | null", Picture: "Picture | string",
};

const doc = (text) => (text ? `  /** ${text} */\n` : "");
const params = (m) => m.params.map((p) => `${p.name}${p.optional ? "?" : ""}: ${TYPES[p.type]}`).join(", ");

function member(m) {
  if (m.kind === "get") return `${doc(m.help)}  get ${m.name}(): ${TYPES[m.result]};\n`;
  if (m.kind === "put") return `${doc(m.help)}  set ${m.name}(${params(m)});\n`;
  const back = m.params.filter((p) => GIVEN_BACK.has(p.name));
  const result = back.length ? `{ ${back.map((p) => `${p.name}: ${TYPES[p.type]}`).join("; ")} }` : "void";
  if (!YIELDING.has(m.name)) return `${doc(m.help)}  ${m.name}(${params(m)}): ${result};\n`;
  const help = `${m.help ?? ""} Settles when done; the page's event loop takes a turn at every message pump.`;
  return `${doc(help.trim())}  ${m.name}(${params(m)}): Promise<${result}>;\n`;
}

const events = iface.events.map((e) =>
  `  ${e.name}: CustomEvent<{ ${e.params.map((p) => `${p.name}: ${TYPES[p.type]}`).join("; ")} }>;\n`).join("");
const enums = Object.entries(iface.enumerations).map(([name, values]) =>
  `  static readonly ${name}: { ${Object.entries(values).map(([k, v]) => `readonly ${k}: ${v}`).join("; ")} };\n`).join("");

writeFileSync(output, `// Written from the control's interface table by web/tools/write_types.mjs.

/** An automation error: what a failed call raised. */
export class PixmuraError extends Error {
  readonly number: number;
  readonly description: string;
  readonly source: string;
  readonly helpFile: string;
  readonly helpContext: number;
}

/** A picture held by the module (LoadPicture). */
export interface Picture { release(): void; }

/** What the control draws on: a Form, or any object with an "hDC". */
export type DrawingTarget = Form | { hDC: number };

/** A form: a surface shown on a canvas, with the hosts' members. */
export class Form {
  readonly canvas: HTMLCanvasElement | null;
  readonly hDC: number;
  readonly Width: number;
  readonly Height: number;
  BackColor: number;
  Point(x: number, y: number): number;
  PSet(x: number, y: number, color: number): void;
  Cls(): void;
  PaintPicture(picture: Picture | string, x: number, y: number): void;
  SavePicture(path: string): void;
  AddPictureBox(width: number, height: number, backColor?: number): Form;
  /** The form's pixels as a canvas takes them. */
  rgba(): { width: number; height: number; data: Uint8ClampedArray };
  /** When the API puts the form on its canvas: after every call, or once per animation frame. */
  autoPaint: "call" | "frame";
  /** Puts the form's pixels on its canvas now. */
  paint(): void;
  release(): void;
}

export interface PixmuraEventMap {
${events}}

export interface CreateOptions {
  /** The form's colour when a canvas is given (red in the low byte). */
  backColor?: number;
  /** Called with each Progress event's percentage. */
  onProgress?: (pct: number) => void;
}

export class Pixmura extends EventTarget {
  /** A control placed on a form: a new form of the canvas's size, or the Form given. */
  static create(canvasOrForm: HTMLCanvasElement | Form, options?: CreateOptions): Promise<Pixmura>;
  static Form(width: number, height: number, backColor?: number, canvas?: HTMLCanvasElement | null): Promise<Form>;
  /** Places a file in the module's file system. */
  static putFile(path: string, source: string | URL | Response | Blob | ArrayBuffer | ArrayBufferView): Promise<void>;
  static readFile(path: string): Promise<Uint8Array>;
  static LoadPicture(path: string): Promise<Picture>;
  /** Shows the forms, then lets the page's event loop take a turn. */
  static DoEvents(): Promise<void>;
  static RGB(red: number, green: number, blue: number): number;
  static readonly ready: Promise<void>;
${enums}  readonly form: Form;
  addEventListener<K extends keyof PixmuraEventMap>(type: K, listener: (event: PixmuraEventMap[K]) => void,
    options?: boolean | AddEventListenerOptions): void;
  addEventListener(type: string, listener: EventListenerOrEventListenerObject | null,
    options?: boolean | AddEventListenerOptions): void;
${iface.members.map(member).join("")}}

export default Pixmura;
`);
