export { companyApi } from "./api";
