export { stockMovementsApi } from "./api";
