// The interface's record types, read from the interface's own source by the TypeScript compiler.
// The contract test compares the stand-in's answers with them, so a field the interface adds to
// a record is checked at once, with no second list to keep in step. This is the one place where
// the stand-in's tests look at the interface; they import none of its modules.

import { fileURLToPath } from "node:url";
import ts from "typescript";

const INTERFACE_TSCONFIG = fileURLToPath(new URL("../../user-fe/tsconfig.json", import.meta.url));
// Tests and test helpers of the interface declare shapes of their own; records live in product code.
const NOT_PRODUCT_CODE = /\.(test|testing)\.tsx?$|\/e2e\//;

export interface RecordFields {
  /** Fields every answer of the record must carry. */
  required: string[];
  /** Fields the record marks optional. */
  optional: string[];
}

/**
 * A reader of the interface's records by name: "Sale" is the exported type of that name, wherever
 * the interface keeps it; "CashSessionReport.totals" is the type of that record's field.
 */
export function interfaceRecords(): (path: string) => RecordFields {
  const config = ts.getParsedCommandLineOfConfigFile(INTERFACE_TSCONFIG, {}, {
    ...ts.sys,
    onUnRecoverableConfigFileDiagnostic: (diagnostic) => {
      throw new Error(`interface tsconfig: ${ts.flattenDiagnosticMessageText(diagnostic.messageText, "\n")}`);
    },
  });
  if (!config) throw new Error(`interface tsconfig not readable: ${INTERFACE_TSCONFIG}`);
  const files = config.fileNames.filter((file) => !NOT_PRODUCT_CODE.test(file));
  const program = ts.createProgram(files, { ...config.options, noEmit: true, incremental: false });
  const checker = program.getTypeChecker();

  const declarations = new Map<string, ts.Node[]>();
  for (const source of program.getSourceFiles()) {
    if (source.isDeclarationFile || !files.includes(source.fileName)) continue;
    for (const statement of source.statements) {
      if (!ts.isInterfaceDeclaration(statement) && !ts.isTypeAliasDeclaration(statement)) continue;
      if (!statement.modifiers?.some((modifier) => modifier.kind === ts.SyntaxKind.ExportKeyword)) continue;
      declarations.set(statement.name.text, [...(declarations.get(statement.name.text) ?? []), statement.name]);
    }
  }

  return (path) => {
    const [name, ...fieldPath] = path.split(".") as [string, ...string[]];
    const found = declarations.get(name) ?? [];
    if (found.length !== 1) throw new Error(`the interface exports ${found.length} types named ${name}; expected exactly one`);
    const at = found[0]!;
    let type = checker.getTypeAtLocation(at);
    for (const field of fieldPath) {
      const property = type.getProperty(field);
      if (!property) throw new Error(`${path}: the interface's ${name} has no field ${field}`);
      type = checker.getNonNullableType(checker.getTypeOfSymbolAtLocation(property, at));
    }
    const properties = checker.getPropertiesOfType(type);
    if (properties.length === 0) throw new Error(`${path}: the interface's type has no fields`);
    const isOptional = (property: ts.Symbol) => (property.flags & ts.SymbolFlags.Optional) !== 0;
    return {
      required: properties.filter((property) => !isOptional(property)).map((property) => property.name),
      optional: properties.filter(isOptional).map((property) => property.name),
    };
  };
}
