// What other features use of the accountant package: its calls and records. Pages are imported by their routes.
export * from "./api";
